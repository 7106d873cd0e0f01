/*
 * Keeps one shared snapshot of keys and pointer, which the feeding methods change and the static
 * queries read. held_ lasts from press to release, while down_ and the pointer's two edge flags
 * last until BeginFrame clears them. BeginFrame therefore has to run before a frame's events are
 * fed, or their edges would be lost.
 */
#include "engine/platform/Input.hpp"

namespace pf {

Input& Input::Current() {
  static Input input;
  return input;
}

bool Input::GetKeyDown(Key key) { return key != Key::None && Current().down_[static_cast<int>(key)]; }

// An unknown name becomes Key::None, which reads as not pressed.
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(KeyFromName(name)); }

bool Input::GetKey(Key key) { return key != Key::None && Current().held_[static_cast<int>(key)]; }

bool Input::GetButton(std::string_view name) {
  if (name == "Up") return GetKey(Key::Up);
  if (name == "Down") return GetKey(Key::Down);
  if (name == "Left") return GetKey(Key::Left);
  if (name == "Right") return GetKey(Key::Right);
  if (name == "Submit") return GetKey(Key::Return);
  if (name == "Cancel") return GetKey(Key::Escape);
  return false;
}

void Input::BeginFrame() {
  down_.fill(false);
  pointer_.pressedThisFrame = false;
  pointer_.releasedThisFrame = false;
}

void Input::PressKey(Key key) {
  if (key == Key::None) return;
  const int i = static_cast<int>(key);
  // Repeated presses of a key that is still held do not count as going down again.
  if (!held_[i]) down_[i] = true;
  held_[i] = true;
}

void Input::ReleaseKey(Key key) {
  // down_ stays set, so a key pressed and released within one frame is still seen by GetKeyDown.
  if (key != Key::None) held_[static_cast<int>(key)] = false;
}

void Input::PointerMove(Vec2 position, bool touch) {
  pointer_.position = position;
  pointer_.isTouch = touch;
  // A mouse that moves is over the window; a touch counts only between PointerDown and PointerUp.
  pointer_.present = touch ? pointer_.down : true;
}

void Input::PointerDown(Vec2 position, bool touch) {
  pointer_.position = position;
  pointer_.isTouch = touch;
  pointer_.present = true;
  pointer_.down = true;
  pointer_.pressedThisFrame = true;
}

void Input::PointerUp(Vec2 position, bool touch) {
  pointer_.position = position;
  pointer_.isTouch = touch;
  pointer_.down = false;
  pointer_.releasedThisFrame = true;
  // A finger lifted is gone, so hover never sticks on a phone.
  pointer_.present = !touch;
}

void Input::PointerLeaveWindow() { pointer_.present = false; }

// Drops this frame's key presses as well as the held keys; the pointer keeps its state.
void Input::ReleaseAll() {
  held_.fill(false);
  down_.fill(false);
}

}  // namespace pf
