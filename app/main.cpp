// The pairfall executable: the game without options; a few options serve testing.
//   pairfall [--headless] [--frames N] [--dt SECONDS] [--data-dir DIR] [--content-dir DIR]
//            [--scene NAME] [--script FILE] [--screenshot FILE] [--size WxH]
// In the browser the page's address may give the scene: index.html?scene=NAME.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserMainLoop.hpp"
#include "engine/platform/web/BrowserPage.hpp"
#endif

namespace {

int Usage(const std::string& why) {
  std::fprintf(stderr,
               "pairfall: %s\nusage: pairfall [--headless] [--frames N] [--dt SECONDS] [--data-dir DIR]\n"
               "                [--content-dir DIR] [--scene NAME] [--script FILE] [--screenshot FILE] [--size WxH]\n",
               why.c_str());
  return 2;
}

bool ParsePositive(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
  pf::RuntimeOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    double number = 0;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      if (!value(v) || !ParsePositive(v, number) || number != static_cast<int>(number)) return Usage("--frames takes a whole number");
      options.frames = static_cast<int>(number);
    } else if (arg == "--dt") {
      if (!value(v) || !ParsePositive(v, number)) return Usage("--dt takes seconds");
      options.fixedDelta = static_cast<float>(number);
    } else if (arg == "--data-dir") {
      if (!value(v)) return Usage("--data-dir takes a folder");
      options.dataDir = v;
    } else if (arg == "--content-dir") {
      if (!value(v)) return Usage("--content-dir takes a folder");
      options.contentDir = v;
    } else if (arg == "--scene") {
      if (!value(v)) return Usage("--scene takes a scene name");
      options.scene = v;
    } else if (arg == "--script") {
      if (!value(v)) return Usage("--script takes a file");
      options.script = v;
    } else if (arg == "--screenshot") {
      if (!value(v)) return Usage("--screenshot takes a file");
      options.screenshot = v;
    } else if (arg == "--size") {
      int w = 0, h = 0;
      char tail = 0;
      if (!value(v) || std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
        return Usage("--size takes WxH, e.g. 1280x720");
      options.width = w;
      options.height = h;
    } else {
      return Usage("unknown option " + arg);
    }
  }
  if (options.headless && !options.fixedDelta) options.fixedDelta = 1.0f / 60.0f;
  // A headless run without an end of its own stops, so a forgotten option never hangs CI.
  constexpr int kDefaultHeadlessFrames = 600;
  if (options.headless && !options.frames && options.script.empty()) options.frames = kDefaultHeadlessFrames;

#ifdef __EMSCRIPTEN__
  // A page has no command line; its address may name the first scene (?scene=UIDemo),
  // which is looked up in the build list like --scene.
  if (options.scene.empty()) options.scene = pf::BrowserPage::QueryValue("scene");
  // The browser owns the loop: it calls one frame at a time, so the runtime outlives main.
  pf::BrowserMainLoop::PreparePlatform();
  static pf::Runtime runtime(options);
  if (!runtime.Start()) {
    pf::BrowserPage::ReportError("the game could not start; see the console");
    return 1;
  }
  pf::BrowserMainLoop::Run(runtime);
  return 0;
#else
  pf::Runtime runtime(options);
  if (!runtime.Start()) return runtime.ExitCode() != 0 ? runtime.ExitCode() : 1;
  return runtime.RunLoop();
#endif
}
