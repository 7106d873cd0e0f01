#include "engine/platform/web/BrowserMainLoop.hpp"

#include <emscripten.h>

#include "engine/assets/AssetStore.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/web/BrowserInspector.hpp"
#include "engine/platform/web/BrowserPackages.hpp"
#include "engine/platform/web/BrowserPage.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/World.hpp"

namespace pf {
namespace {

struct Loop {
  Runtime* runtime = nullptr;
  double lastMs = 0;
  bool fetching = false;
  bool soundOpen = false;
};

Loop& TheLoop() {
  static Loop loop;
  return loop;
}

void OneFrame(void* data) {
  Loop& loop = *static_cast<Loop*>(data);
  if (loop.fetching && !loop.soundOpen) {
    // Runtime::Start left the sound silent so that the first frame would not wait for the
    // device. Not in the first frame's own callback either: the page shows that frame only
    // once the callback returns.
    loop.soundOpen = true;
    if (!loop.runtime->Options().headless)
      if (AudioSystem* audio = AudioSystem::Current()) audio->OpenSoundDevice();
  }
  const double now = emscripten_get_now();
  const float delta = static_cast<float>((now - loop.lastMs) / 1000.0);
  loop.lastMs = now;
  const bool goesOn = loop.runtime->Frame(delta);
  BrowserPage::ReportFrame();
  if (!loop.fetching) {
    // The rest of the content comes once the first screen is up; each arrival redraws it.
    loop.fetching = true;
    Runtime& runtime = *loop.runtime;
    BrowserPackages::Fetch(AssetStore::Current().ContentDir(), [&runtime](bool) { runtime.GetWorld().MarkVisualChange(); });
  }
  if (!goesOn) {
    emscripten_cancel_main_loop();
    loop.runtime->Finish();
  }
}

}  // namespace

void BrowserMainLoop::PreparePlatform() {
  Application::SetMobilePlatform(BrowserPage::IsMobile());
  Application::SetUrlOpener(&BrowserPage::OpenInNewTab);
  BrowserPackages::Expect();
}

void BrowserMainLoop::Run(Runtime& runtime) {
  Loop& loop = TheLoop();
  loop.runtime = &runtime;
  loop.lastMs = emscripten_get_now();
  BrowserInspector::Attach(runtime);
  // 0 frames per second: follow the display through requestAnimationFrame.
  emscripten_set_main_loop_arg(&OneFrame, &loop, 0, 1);
}

}  // namespace pf
