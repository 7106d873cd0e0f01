#pragma once
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Button.hpp"

namespace game {

// A whole row of level buttons set up at once, before the first frame: button k opens
// level k + 1, and overlay k covers button k + 1 (level 1 has none). The screen shows the
// unlock state of the moment it was opened.
class LevelSelectManager : public pf::Behaviour {
  PF_BEHAVIOUR(LevelSelectManager, pf::Behaviour)
 public:
  // Scene-configured.
  std::vector<pf::Ref<pf::Button>> levelButtons;
  std::vector<pf::Ref<pf::SceneNode>> lockOverlays;

 protected:
  void OnStart() override;
};

}  // namespace game
