#pragma once
#include <string>

#include "engine/scene/Behaviour.hpp"

namespace game {

// A button's "go to that scene" action.
class SceneLoaderByName : public pf::Behaviour {
  PF_BEHAVIOUR(SceneLoaderByName, pf::Behaviour)
 public:
  // Scene-configured: the scene to load, a name from the build list.
  std::string sceneName;

  // Frees memory, then loads sceneName in place of the current scene (at the end of this
  // frame). An empty name logs an error and loads nothing.
  void LoadScene();

 private:
  // Loads sceneName once this frame has been drawn; checks nothing. Nothing starts it.
  pf::Routine LoadSceneRoutine();
};

}  // namespace game
