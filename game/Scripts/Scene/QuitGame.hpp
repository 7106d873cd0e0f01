#pragma once

#include "engine/scene/Behaviour.hpp"

namespace game {

// A button's "quit" action. Saving on the way out is the save manager's job.
class QuitGame : public pf::Behaviour {
  PF_BEHAVIOUR(QuitGame, pf::Behaviour)
 public:
  void ExitGame();
};

}  // namespace game
