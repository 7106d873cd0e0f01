#pragma once
#include <cstdint>

#include "engine/scene/World.hpp"

namespace pf {

// Game time as behaviours read it. It stands still while the application is paused or
// has lost focus.
class Time {
 public:
  static float DeltaTime() { return World::Current().DeltaTime(); }
  static float GameTime() { return static_cast<float>(World::Current().GameTime()); }
  static double GameTimePrecise() { return World::Current().GameTime(); }
  static std::uint64_t FrameCount() { return World::Current().FrameCount(); }
};

}  // namespace pf
