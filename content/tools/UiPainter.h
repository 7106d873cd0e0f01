#pragma once

#include "Surface.h"

namespace pfgen {

// Interface pieces on transparent backgrounds. Stretchable pieces (button, panel, slider
// track and fill) keep their corners inside a fixed border so they can be drawn nine-sliced.
class UiPainter {
 public:
  static void lock(Surface& s);
  static void button(Surface& s);
  static void panel(Surface& s);
  static void sliderTrack(Surface& s);
  static void sliderFill(Surface& s);
  static void sliderHandle(Surface& s);
  static void white(Surface& s);
  static void star(Surface& s);
  // direction -1 points left, +1 points right.
  static void arrow(Surface& s, int direction);
};

}  // namespace pfgen
