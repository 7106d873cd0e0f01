#pragma once

namespace pf {

// Marks a behaviour that takes presses. The pointer system sends pointer down, up, click
// and drag to the nearest node, from the one under the pointer upwards, that carries a
// behaviour with this base (buttons and sliders do); every behaviour on that node gets them.
// A game behaviour that handles clicks without a button derives from it as well:
//   class Tile : public pf::Behaviour, public pf::PressHandler { ... };
class PressHandler {
 public:
  virtual ~PressHandler() = default;
};

}  // namespace pf
