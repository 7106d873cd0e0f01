#pragma once
#include <filesystem>
#include <functional>

namespace pf {

// The content the page fetches after its first frame, for the browser build only.
// web/pack.py leaves the larger pictures and the music out of the preloaded package and
// lists them in /web/late.json as packages of files laid end to end; this fetches them
// one after another and writes each file into the content folder, where the renderer and
// the mixer find them on their next try (LateFiles).
//
// Page contract: window.pairfallLateFiles is "loading", then "ready" once every package
// is in place (window.pairfallLateMs: performance.now() then), or "failed".
class BrowserPackages {
 public:
  // Reads the list and, when it names any package, tells LateFiles that files are on their
  // way. Call before the first scene loads. False when the page has no late packages.
  static bool Expect();
  // Starts fetching (once; later calls do nothing). After each package, and after a
  // failure that ends the fetching, LateFiles hears of it and then onArrived runs with
  // whether more is still coming (to draw the screen again).
  static void Fetch(const std::filesystem::path& contentDir, std::function<void(bool stillPending)> onArrived);
};

}  // namespace pf
