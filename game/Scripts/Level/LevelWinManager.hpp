#pragma once

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

// A win panel's controller: shows the panel and records the level as completed and the
// next one as announced. These keys are written for the record only; nothing reads them.
class LevelWinManager : public pf::Behaviour {
  PF_BEHAVIOUR(LevelWinManager, pf::Behaviour)
 public:
  // Scene-configured, in this order. nextLevel below 1 announces none; currentLevel must
  // be 1 or more (an error is logged before the first frame otherwise).
  int nextLevel = 0;
  int currentLevel = 0;
  pf::Ref<pf::SceneNode> winPanel;

  void ShowWinPanel();

 protected:
  void OnStart() override;
};

}  // namespace game
