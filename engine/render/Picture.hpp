#pragma once
#include <SDL.h>

#include "engine/render/SoftwareScaler.hpp"

namespace pf::render {

// A picture ready to draw: the renderer's texture, its size in texels and, for the
// software renderer, the same pixels on the CPU side.
struct Picture {
  SDL_Texture* texture = nullptr;  // nullptr: nothing to draw
  int width = 0;
  int height = 0;
  SoftwareScaler::Source source;  // no pixels unless the renderer works in software
  bool opaque = false;            // every texel fully opaque
  bool checker = false;           // stands in for a missing picture: drawn whole
};

}  // namespace pf::render
