#pragma once

namespace pf {

// The display as the game sees it: its size in pixels and the fullscreen flag. The window
// backend reads the flag each frame and applies a change.
class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);  // the platform, on a resize
  static bool FullScreen();
  static void SetFullScreen(bool fullscreen);
};

}  // namespace pf
