#pragma once
#include <string>

namespace pf {

// What the browser build tells the page and asks of it, for the browser build only.
//
// Page contract (read by tests/web and by anyone watching the page):
//   window.pairfallFrames        frames drawn so far
//   window.pairfallFirstFrameMs  performance.now() when the first frame was drawn, that is
//                                milliseconds since the navigation started
//   window.pairfallError         set by the shell page when the program aborts
//   window.pairfallMobile        what IsMobile last answered
class BrowserPage {
 public:
  // Call once after each frame has been drawn.
  static void ReportFrame();
  // Reports a start-up failure to the page (shown to the player, seen by the tests).
  static void ReportError(const char* message);
  // A phone or tablet: the primary pointer is coarse (a finger), or the browser says so.
  static bool IsMobile();
  // The value of a parameter of the page's address (?scene=UIDemo), or "" without one.
  static std::string QueryValue(const char* name);
  // Opens an address in a new tab that cannot reach back to this page; true when asked.
  static bool OpenInNewTab(const std::string& url);
};

}  // namespace pf
