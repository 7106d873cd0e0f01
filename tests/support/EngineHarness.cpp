/*
 * Builds and drives a headless engine for tests. The constructor picks a data folder, fills in the
 * options and starts the runtime; the load, step and click helpers then act on that runtime and
 * report failures to the running test. The destructor stops the engine before it deletes a folder
 * it made itself.
 */
#include "EngineHarness.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>

#include "engine/ui/PointerSystem.hpp"

namespace pf::test {

std::filesystem::path MakeTempDir(const std::string& tag) {
  // The process id keeps parallel test processes apart and the counter keeps calls within one
  // process apart.
  static std::atomic<int> counter{0};
  const auto dir = std::filesystem::temp_directory_path() /
                   ("pairfall-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A process id can be reused, so an old folder of this name may still exist.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

EngineHarness::EngineHarness(std::filesystem::path contentDir, std::filesystem::path dataDir) {
  if (dataDir.empty()) {
    dataDir_ = MakeTempDir("harness");
    ownsDataDir_ = true;
  } else {
    dataDir_ = std::move(dataDir);
  }
  RuntimeOptions options;
  options.headless = true;
  options.fixedDelta = kDelta;
  options.dataDir = dataDir_;
  options.contentDir = std::move(contentDir);
  options.loadFirstScene = false;
  runtime_ = std::make_unique<Runtime>(options);
  const bool started = runtime_->Start();
  // EXPECT is used because ASSERT returns from its function, which a constructor does not allow.
  EXPECT_TRUE(started) << "the headless engine did not start";
}

EngineHarness::~EngineHarness() {
  runtime_.reset();
  if (ownsDataDir_) {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

bool EngineHarness::LoadText(const std::string& name, const std::string& json) {
  const bool ok = Loader().LoadSceneFromText(name, json);
  if (!ok) ADD_FAILURE() << "scene " << name << " did not load:\n" << ::testing::PrintToString(log_.Messages());
  return ok;
}

bool EngineHarness::LoadScene(const std::string& name) {
  const bool ok = Loader().LoadSceneNow(name);
  if (!ok) ADD_FAILURE() << "scene " << name << " did not load:\n" << ::testing::PrintToString(log_.Messages());
  return ok;
}

void EngineHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) runtime_->Frame(kDelta);
}

// Rounded, since a quotient just under a whole number would lose a frame if cut off.
void EngineHarness::StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kDelta))); }

bool EngineHarness::Click(const std::string& path) {
  SceneNode* node = Find(path);
  if (node == nullptr) {
    ADD_FAILURE() << "no node at " << path;
    return false;
  }
  return PointerSystem::Current().ClickNode(*node);
}

}  // namespace pf::test
