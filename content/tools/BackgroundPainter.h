#pragma once

#include "Surface.h"

namespace pfgen {

enum class MenuFigure { None, Male, Female };

// The menu backdrop: a starry blue-violet night over rolling hills, optionally with a
// character standing on the near hill to the left of the centre column the menus use.
class BackgroundPainter {
 public:
  static constexpr int kWidth = 1920;
  static constexpr int kHeight = 1080;

  static void paint(Surface& s, MenuFigure figure);
};

}  // namespace pfgen
