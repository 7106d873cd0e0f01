#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Rect.hpp"

namespace pf {

class World;

// Immediate-mode drawing from any behaviour's every-frame hook: what is asked for before a
// frame's drawing is drawn in that frame, on top of every canvas, and gone in the next
// frame unless asked for again. Asking for the same thing every frame costs no redraw.
class Gui {
 public:
  // A boxed text area at a screen rectangle (pixels, origin top-left, y down); lines
  // break at "\n" and wrap at the width. Returns the text shown: areas take no typing.
  static std::string TextArea(Rect screenRect, std::string_view text);

  struct Area {
    Rect rect;
    std::string text;
  };
  // For the display, in the draw phase: takes the areas asked for since the last drawing,
  // and marks a visual change when they differ from the last ones shown.
  static void Publish(World& world);
  static std::size_t ShownCount();
  static const Area& Shown(std::size_t index);
};

}  // namespace pf
