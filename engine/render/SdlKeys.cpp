/*
 * Maps SDL key codes to engine keys, letters and digits by offset, the others by a switch.
 */
#include "engine/render/SdlKeys.hpp"

namespace pf::render {

Key KeyFromSdl(SDL_Keycode code) {
  // Needs Key::A to Key::Z unbroken and in order: SDLK_c is 2 past SDLK_a, giving Key::C.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    // Keypad Enter shares Return's key; keypad digits match no case and give None.
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_F11: return Key::F11;
    default: return Key::None;
  }
}

}  // namespace pf::render
