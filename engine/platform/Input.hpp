#pragma once
#include <array>
#include <string_view>

#include "engine/core/Vec2.hpp"
#include "engine/platform/Key.hpp"

namespace pf {

// Keyboard and pointer state for the current frame. The platform (window events, a
// script, a test) feeds it; behaviours only ask.
class Input {
 public:
  struct Pointer {
    Vec2 position;             // screen pixels, top-left origin
    bool present = false;      // over the window (a touch is present only while down)
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool isTouch = false;
  };

  static Input& Current();

  // Went down in this frame.
  static bool GetKeyDown(Key key);
  static bool GetKeyDown(std::string_view name);
  static bool GetKey(Key key);
  // Named buttons: "Up" and "Down" are the arrow keys.
  static bool GetButton(std::string_view name);
  static const Pointer& GetPointer() { return Current().pointer_; }

  // Feeding, between frames.
  void BeginFrame();  // clears this frame's edges
  void PressKey(Key key);
  void ReleaseKey(Key key);
  void PointerMove(Vec2 position, bool touch);
  void PointerDown(Vec2 position, bool touch);
  void PointerUp(Vec2 position, bool touch);
  void PointerLeaveWindow();
  // Held-key timers for scripted runs: the key is released once the game time passes.
  void ReleaseAll();

 private:
  std::array<bool, static_cast<int>(Key::Count)> held_{};
  std::array<bool, static_cast<int>(Key::Count)> down_{};
  Pointer pointer_;
};

}  // namespace pf
