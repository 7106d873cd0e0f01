#pragma once
#include <string>

namespace pf {

// A scene load in progress. Progress runs from 0 to 0.9 while the scene is prepared and
// holds at 0.9 until activation is allowed; then the scene replaces the loaded ones and
// progress becomes 1.
class AsyncLoad {
 public:
  explicit AsyncLoad(std::string scene) : scene_(std::move(scene)) {}
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool AllowSceneActivation() const { return allow_; }
  void SetAllowSceneActivation(bool allow) { allow_ = allow; }
  const std::string& SceneName() const { return scene_; }

 private:
  friend class SceneLoader;
  std::string scene_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool allow_ = true;
  bool prepared_ = false;
};

}  // namespace pf
