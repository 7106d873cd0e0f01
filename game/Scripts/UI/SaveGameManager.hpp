#pragma once

#include "engine/scene/Behaviour.hpp"

namespace game {

// A button's "save now" action.
class SaveGameManager : public pf::Behaviour {
  PF_BEHAVIOUR(SaveGameManager, pf::Behaviour)
 public:
  void OnSaveButtonClick();
};

}  // namespace game
