#pragma once
#include <SDL.h>

#include <map>
#include <string>

#include "engine/render/SdlHandles.hpp"

namespace pf {
class AssetStore;
class Texture;
}  // namespace pf

namespace pf::render {

// The renderer's copy of every picture drawn so far, uploaded from its file on first use.
// A placeholder or a file that does not load draws as a magenta and black checker.
class TextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool checker = false;  // stands in for a missing picture: draw it whole
  };

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  Entry Get(const Texture& texture);
  // Textures uploaded so far (tests check that nothing is uploaded twice).
  int Uploads() const { return uploads_; }

 private:
  struct Slot {
    TexturePtr texture;
    std::string id;
    int width = 0;
    int height = 0;
  };
  Entry Checker();

  SDL_Renderer* renderer_;
  std::map<const Texture*, Slot> slots_;
  const AssetStore* store_ = nullptr;
  TexturePtr checker_;
  int uploads_ = 0;
};

}  // namespace pf::render
