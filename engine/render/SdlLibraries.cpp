#include "engine/render/SdlLibraries.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace pf::render {

SdlLibraries::~SdlLibraries() {
  if (fonts_) TTF_Quit();
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlLibraries::Start(bool video, std::string& why) {
  if (video) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return why = std::string("SDL video: ") + SDL_GetError(), false;
    video_ = true;
  }
  if (TTF_Init() != 0) return why = std::string("SDL_ttf: ") + TTF_GetError(), false;
  fonts_ = true;
  // PNG support is built into SDL_image; asking for it reports a broken install early.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return why = std::string("SDL_image: ") + IMG_GetError(), false;
  return true;
}

}  // namespace pf::render
