#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/LogCapture.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/World.hpp"

namespace pf::test {

// A headless engine with its own temporary data folder and a log capture: load a scene
// from text or from the content folder, step frames with a fixed delta, click by path.
class EngineHarness {
 public:
  static constexpr float kDelta = 1.0f / 60.0f;

  explicit EngineHarness(std::filesystem::path contentDir = {}, std::filesystem::path dataDir = {});
  ~EngineHarness();

  World& GetWorld() { return runtime_->GetWorld(); }
  SceneLoader& Loader() { return runtime_->Loader(); }
  Runtime& GetRuntime() { return *runtime_; }
  LogCapture& Log() { return log_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  // Loads at once; a failed load fails the current test with the logged errors.
  bool LoadText(const std::string& name, const std::string& json);
  bool LoadScene(const std::string& name);

  void Step(int frames = 1);
  // Frames for this many seconds of game time at the fixed delta.
  void StepSeconds(float seconds);
  SceneNode* Find(const std::string& path) { return GetWorld().FindPath(path); }
  bool Click(const std::string& path);

 private:
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  LogCapture log_;
  std::unique_ptr<Runtime> runtime_;
};

// A fresh empty folder under the system's temporary folder, removed by the caller.
std::filesystem::path MakeTempDir(const std::string& tag);

}  // namespace pf::test
