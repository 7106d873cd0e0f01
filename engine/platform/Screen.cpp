/*
 * Keeps the display size and the fullscreen flag in one shared state, and marks a visual change on
 * the current world when a setter really alters a value.
 */
#include "engine/platform/Screen.hpp"

#include "engine/scene/World.hpp"

namespace pf {

namespace {
struct State {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};
State& S() {
  static State s;
  return s;
}
// Without a current world there is nothing to mark; the new value is stored all the same.
void Changed() {
  if (World* w = World::CurrentOrNull()) w->MarkVisualChange();
}
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }

void Screen::SetSize(int width, int height) {
  if (S().width == width && S().height == height) return;
  S().width = width;
  S().height = height;
  Changed();
}

bool Screen::FullScreen() { return S().fullscreen; }

void Screen::SetFullScreen(bool fullscreen) {
  if (S().fullscreen == fullscreen) return;
  S().fullscreen = fullscreen;
  Changed();
}

}  // namespace pf
