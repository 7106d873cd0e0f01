#pragma once
#include "engine/core/Vec2.hpp"

namespace pf {

// One pointer: the mouse and every touch are folded into it.
struct PointerEvent {
  Vec2 position;       // screen pixels, origin top-left
  Vec2 delta;          // movement since the last event, for drags
  bool isTouch = false;
};

}  // namespace pf
