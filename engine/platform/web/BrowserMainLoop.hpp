#pragma once

namespace pf {

class Runtime;

// The browser owns the frame loop: this hands a started Runtime to it, for the browser
// build only. The page then calls Runtime::Frame once per displayed frame (requestAnimation-
// Frame) with the real time since the last one, and reports each drawn frame through
// BrowserPage. When Frame says the run is over, Finish is called and the loop stops.
// The runtime must outlive the page: keep it in static storage or on the heap.
class BrowserMainLoop {
 public:
  // Settings the game may read while its first scene loads (the mobile flag, how web
  // addresses open, which files come later); call before Runtime::Start.
  static void PreparePlatform();
  // Does not return to its caller: main's frame stays as it is and the browser calls back.
  // Also answers the page's questions (BrowserInspector), and once the first frame is
  // drawn fetches the content left for later (BrowserPackages).
  static void Run(Runtime& runtime);
};

}  // namespace pf
