/*
 * Names a scene by value, independent of the Scene's lifetime.
 */
#pragma once
#include <string>

namespace pf {

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

}  // namespace pf
