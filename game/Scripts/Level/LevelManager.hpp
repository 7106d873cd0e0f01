#pragma once

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

// A level scene's own completion step: sets its gallery record, unlocks the level it
// names and shows its win panel. The win presentation calls OnLevelComplete.
class LevelManager : public pf::Behaviour {
  PF_BEHAVIOUR(LevelManager, pf::Behaviour)
 public:
  // Scene-configured, in this order.
  int galleryImageToUnlock = 1;
  // 0 or less unlocks nothing.
  int levelToUnlock = 0;
  pf::Ref<pf::SceneNode> winPanel;

  void OnLevelComplete();
  // The same as OnLevelComplete, for a button's click list.
  void ShowWinPanel();

 protected:
  void OnStart() override;
};

}  // namespace game
