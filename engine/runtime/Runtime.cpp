/*
 * Brings one run of the engine up, steps it and winds it down. Start builds the parts in
 * dependency order and returns false with exitCode_ set as soon as a required one fails. Frame
 * feeds window events and then scripted input into the world before stepping it, and latches over_
 * once the run has ended. RunLoop repeats Frame with measured time and hands over to Finish, whose
 * result is the exit code.
 */
#include "engine/runtime/Runtime.hpp"

#include <chrono>

#include "engine/assets/AssetStore.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/platform/sdl/SdlUrlOpener.hpp"
#include "engine/runtime/ScriptRunner.hpp"
#include "engine/save/SaveVault.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/World.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserVaultStorage.hpp"
#endif
#include "engine/audio/AudioSystem.hpp"
#include "engine/render/Display.hpp"
#include "engine/ui/PointerSystem.hpp"
#include "engine/ui/Slider.hpp"

namespace pf {

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {}

// The explicit order matters: members would otherwise be destroyed in reverse declaration order,
// which drops audio_ and display_ while the world still exists. The runner goes first because its
// screenshot callback holds this object and reads display_.
Runtime::~Runtime() {
  runner_.reset();
  // Scenes go before the systems their behaviours talk to.
  loader_.reset();
  world_.reset();
  audio_.reset();
  display_.reset();
}

bool Runtime::Start() {
  // Frame ends the run when a quit is requested, so a request left from an earlier run in the same
  // process would stop this one after a single frame.
  Application::ResetQuit();
  const std::filesystem::path dataDir = options_.dataDir.empty() ? ResolveDataFolder() : options_.dataDir;
  if (EnsureDataFolder(dataDir)) Log::SetFile(dataDir / "pairfall.log");
#ifdef __EMSCRIPTEN__
  // The page's own storage keeps the vault across reloads; files there would not.
  SaveVault::Install(std::make_unique<SaveVault>(std::make_unique<BrowserVaultStorage>()));
#else
  SaveVault::Install(SaveVault::OpenFolder(dataDir));
#endif

  const std::filesystem::path content =
      options_.contentDir.empty() ? std::filesystem::path(PAIRFALL_DEFAULT_CONTENT_DIR) : options_.contentDir;
  auto assets = std::make_unique<AssetStore>();
  assets->LoadIndex(content);  // a missing index is logged; the game runs on placeholders
  AssetStore::Install(std::move(assets));

  // The script is parsed before the world and the display are created, so a bad line ends the run
  // with kExitBadScript without opening a window.
  if (!options_.script.empty()) {
    Script script;
    std::string error;
    if (!Script::Load(options_.script, script, error)) {
      Log::Error(error);
      exitCode_ = kExitBadScript;
      return false;
    }
    ScriptRunner::Host host;
    // Current() is looked up on each call, not captured here, because the world does not exist yet
    // at this point.
    host.click = [](SceneNode& n) { return PointerSystem::Current().ClickNode(n); };
    host.enter = [](SceneNode& n) { return PointerSystem::Current().EnterNode(n); };
    host.leave = [](SceneNode& n) { return PointerSystem::Current().LeaveNode(n); };
    host.slider = [](SceneNode& n, float v) {
      Slider* s = n.GetBehaviour<Slider>();
      if (s == nullptr) return false;
      s->SetValue(v);
      return true;
    };
    // display_ is still null here and is read only when the command runs; without a display the
    // callback returns false.
    host.screenshot = [this](const std::filesystem::path& file) {
      return display_ && display_->SaveScreenshot(file);
    };
    runner_ = std::make_unique<ScriptRunner>(std::move(script), std::move(host));
  }

#ifndef __EMSCRIPTEN__
  // A headless run never starts a browser: it says what it would have opened.
  if (options_.headless)
    Application::SetUrlOpener([](const std::string& url) {
      Log::Info("Opening web address: " + url);
      return true;
    });
  else
    Application::SetUrlOpener(&OpenUrlWithSdl);
#endif
  Screen::SetSize(options_.width, options_.height);
  world_ = std::make_unique<World>();
  Display::Options dopt;
  dopt.headless = options_.headless;
  dopt.width = options_.width;
  dopt.height = options_.height;
  display_ = Display::Create(*world_, dopt);
  // Only a windowed run requires a display. A headless one carries on with display_ null, which is
  // why Frame and Finish test it before use.
  if (!display_ && !options_.headless) {
    exitCode_ = kExitStartFailed;
    return false;
  }
#ifdef __EMSCRIPTEN__
  // Opening the sound device takes tens of milliseconds and the page keeps it muted until
  // the first touch anyway: the browser loop opens it after the first frame.
  audio_ = AudioSystem::Create(*world_, true);
#else
  audio_ = AudioSystem::Create(*world_, options_.headless);
#endif
  loader_ = std::make_unique<SceneLoader>(*world_, content);
  // A build list that fails to load is fatal only when a first scene is wanted; otherwise the
  // caller loads scenes through Loader().
  if (!loader_->LoadBuildList() && options_.loadFirstScene) {
    exitCode_ = kExitStartFailed;
    return false;
  }
  if (!options_.loadFirstScene) return true;
  std::string first = options_.scene;
  if (first.empty()) {
    if (loader_->BuildList().empty()) {
      Log::Error("The build list names no scene");
      exitCode_ = kExitStartFailed;
      return false;
    }
    first = loader_->BuildList().front();
  }
  if (!loader_->LoadSceneNow(first)) {
    exitCode_ = kExitStartFailed;
    return false;
  }
  return true;
}

// Needs a Start that returned true, as world_ is used unchecked. Once over_ is set, further calls
// return false and do nothing.
bool Runtime::Frame(float realDelta) {
  if (over_) return false;
  Input::Current().BeginFrame();
  if (display_ && !display_->PumpEvents()) {
    over_ = true;
    return false;
  }
  const float delta = options_.fixedDelta ? *options_.fixedDelta : realDelta;
  if (runner_) {
    // Script waits count frames; in a window the real delta of one frame says little, so a
    // frame is taken as a 60th of a second there.
    constexpr float kNominalDelta = 1.0f / 60.0f;
    // The script acts before the world steps, so its input counts for this same frame. Done and
    // Failed both return before world_->Frame, so no world frame follows the last command.
    const ScriptRunner::Status status = runner_->BeforeFrame(*world_, options_.fixedDelta ? delta : kNominalDelta);
    if (status == ScriptRunner::Status::Failed) {
      Log::Error(runner_->Error());
      exitCode_ = kExitBadScript;
      over_ = true;
      return false;
    }
    if (status == ScriptRunner::Status::Done) {
      over_ = true;
      return false;
    }
  }
  world_->Frame(delta);
  ++framesRun_;
  if (Application::QuitRequested()) over_ = true;
  // The limit is tested after the frame has run: with frames = 3 the third call still steps the
  // world and then returns false, and a limit of 0 still runs one frame. The signed cast keeps a
  // negative limit from turning into a huge unsigned one.
  if (options_.frames && static_cast<std::int64_t>(framesRun_) >= *options_.frames) over_ = true;
  return !over_;
}

int Runtime::Finish() {
  // A second call only repeats the exit code, so the quit notification goes out at most once.
  if (finished_) return exitCode_;
  finished_ = true;
  if (!world_) return exitCode_;
  // The picture is taken before NotifyQuit, so it shows the scene as it was before any quit
  // handler runs.
  if (display_ && !options_.screenshot.empty() && !display_->SaveScreenshot(options_.screenshot))
    Log::Warning("Screenshot not written: " + options_.screenshot.string());
  // After a script failure the quit notification is skipped, and with it whatever the world would
  // do on a normal end.
  if (exitCode_ != kExitBadScript) world_->NotifyQuit();
  return exitCode_;
}

int Runtime::RunLoop() {
  using Clock = std::chrono::steady_clock;
  // Taken just before the loop, so the first frame gets a delta near zero instead of the time
  // spent in Start. The steady clock never runs backwards, so no delta is negative.
  auto last = Clock::now();
  for (;;) {
    const auto now = Clock::now();
    const float real = std::chrono::duration<float>(now - last).count();
    last = now;
    if (!Frame(real)) break;
  }
  return Finish();
}

}  // namespace pf
