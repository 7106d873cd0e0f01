#include "engine/platform/web/BrowserMainLoop.hpp"

#include <emscripten.h>

#include "engine/platform/Application.hpp"
#include "engine/platform/web/BrowserPage.hpp"
#include "engine/runtime/Runtime.hpp"

namespace pf {
namespace {

struct Loop {
  Runtime* runtime = nullptr;
  double lastMs = 0;
};

Loop& TheLoop() {
  static Loop loop;
  return loop;
}

void OneFrame(void* data) {
  Loop& loop = *static_cast<Loop*>(data);
  const double now = emscripten_get_now();
  const float delta = static_cast<float>((now - loop.lastMs) / 1000.0);
  loop.lastMs = now;
  const bool goesOn = loop.runtime->Frame(delta);
  BrowserPage::ReportFrame();
  if (!goesOn) {
    emscripten_cancel_main_loop();
    loop.runtime->Finish();
  }
}

}  // namespace

void BrowserMainLoop::PreparePlatform() { Application::SetMobilePlatform(BrowserPage::IsMobile()); }

void BrowserMainLoop::Run(Runtime& runtime) {
  Loop& loop = TheLoop();
  loop.runtime = &runtime;
  loop.lastMs = emscripten_get_now();
  // 0 frames per second: follow the display through requestAnimationFrame.
  emscripten_set_main_loop_arg(&OneFrame, &loop, 0, 1);
}

}  // namespace pf
