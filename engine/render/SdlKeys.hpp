#pragma once
#include <SDL.h>

#include "engine/platform/Key.hpp"

namespace pf::render {

// The engine's key for an SDL key code; Key::None for keys the game never asks about.
Key KeyFromSdl(SDL_Keycode code);

}  // namespace pf::render
