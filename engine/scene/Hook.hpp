#pragma once

namespace pf {

// Every notification the engine gives a behaviour. World::Dispatch is the one place that
// turns these into calls.
enum class Hook {
  Create,
  Enable,
  Start,
  Update,
  Disable,
  Destroy,
  ApplicationPause,
  ApplicationFocus,
  ApplicationQuit,
  PointerEnter,
  PointerLeave,
  PointerDown,
  PointerUp,
  PointerClick,
  Drag,
};

}  // namespace pf
