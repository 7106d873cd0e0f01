#pragma once

#include "engine/scene/Behaviour.hpp"

namespace game {

// A button's "start this scene over" action: the active scene loads again by its build
// index, so every behaviour in it starts anew.
class SceneReset : public pf::Behaviour {
  PF_BEHAVIOUR(SceneReset, pf::Behaviour)
 public:
  void ResetScene();
};

}  // namespace game
