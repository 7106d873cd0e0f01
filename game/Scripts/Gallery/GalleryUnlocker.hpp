#pragma once

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

// Keeps a lock overlay over one gallery item until its level is completed. The state is
// read afresh each time the item is enabled and once before its first frame.
class GalleryUnlocker : public pf::Behaviour {
  PF_BEHAVIOUR(GalleryUnlocker, pf::Behaviour)
 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  // An error and no change while requiredLevel is below 1.
  void UpdateLockStatus();

  // Scene-configured.
  int requiredLevel = 0;
  pf::Ref<pf::SceneNode> lockedOverlay;
};

}  // namespace game
