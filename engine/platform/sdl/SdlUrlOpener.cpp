/*
 * Turns SDL's zero-on-success result into true, and logs SDL's error text on failure.
 */
#include "engine/platform/sdl/SdlUrlOpener.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"

namespace pf {

bool OpenUrlWithSdl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning("Could not open " + url + ": " + SDL_GetError());
  return false;
}

}  // namespace pf
