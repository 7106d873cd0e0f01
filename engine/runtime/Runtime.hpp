#pragma once
#include <memory>

#include "engine/runtime/RuntimeOptions.hpp"
#include "engine/runtime/Script.hpp"

namespace pf {

class World;
class SceneLoader;
class ScriptRunner;
class Display;
class AudioSystem;

// The whole engine for one run: log file, data folder and vault, assets, the world and its
// scene loader, drawing, audio and an optional script. Frame() is the function the platform
// calls once per frame (a desktop loop here, the browser's main loop on the web).
class Runtime {
 public:
  // Exit codes of a run.
  static constexpr int kExitOk = 0;
  static constexpr int kExitStartFailed = 1;
  static constexpr int kExitBadScript = 2;

  explicit Runtime(RuntimeOptions options);
  ~Runtime();

  // Sets everything up and loads the first scene. False (error logged) when it cannot.
  bool Start();
  // One frame with the given delta (the fixed one when set). False once the run is over.
  bool Frame(float realDelta);
  // The notifications and saves of a normal end; returns the exit code.
  int Finish();
  int ExitCode() const { return exitCode_; }

  // Runs frames until the run is over: the desktop loop.
  int RunLoop();

  World& GetWorld() { return *world_; }
  SceneLoader& Loader() { return *loader_; }
  Display* GetDisplay() { return display_.get(); }
  const RuntimeOptions& Options() const { return options_; }

 private:
  RuntimeOptions options_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneLoader> loader_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<ScriptRunner> runner_;
  std::uint64_t framesRun_ = 0;
  int exitCode_ = kExitOk;
  bool over_ = false;
  bool finished_ = false;
};

}  // namespace pf
