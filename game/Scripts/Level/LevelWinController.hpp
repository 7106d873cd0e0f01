#pragma once

#include "engine/scene/Behaviour.hpp"

namespace game {

// Behind a win button: records the level as completed and opens the gallery.
class LevelWinController : public pf::Behaviour {
  PF_BEHAVIOUR(LevelWinController, pf::Behaviour)
 public:
  // Scene-configured: the level the button completes.
  int levelNumber = 0;

  // Writes "Level{n}Completed" = 1 (which saves) and loads the scene "Gallery".
  void OnWinButtonPressed();
};

}  // namespace game
