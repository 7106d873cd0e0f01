#pragma once

#include "Surface.h"

namespace pfgen {

// One picture per level, each a scene of its own; the male and female variants share the
// scene and differ in the character standing in it.
class GalleryPainter {
 public:
  static constexpr int kLevels = 16;
  static constexpr int kWidth = 768;
  static constexpr int kHeight = 512;

  // `level` is 1-based.
  static void paint(Surface& s, int level, bool female);
};

}  // namespace pfgen
