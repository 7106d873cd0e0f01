#pragma once
#include <SDL.h>

#include <map>
#include <string>

#include "engine/render/Picture.hpp"
#include "engine/render/SdlHandles.hpp"

namespace pf {
class AssetStore;
class Texture;
}  // namespace pf

namespace pf::render {

// The renderer's copy of every picture drawn so far, uploaded from its file on first use.
// A placeholder or a file that does not load draws as a magenta and black checker. With
// keepPixels (the software renderer) the decoded pixels stay on the CPU side as well.
// While LateFiles are pending (the browser build), a file that does not load yet draws as
// nothing, logs nothing, and is read again at its first use after the next arrival.
class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {}

  Picture Get(const Texture& texture);
  // Textures uploaded so far (tests check that nothing is uploaded twice).
  int Uploads() const { return uploads_; }

 private:
  struct Slot {
    TexturePtr texture;
    SurfacePtr pixels;
    Picture picture;
    std::string id;
    bool awaited = false;        // not there yet: LateFiles were pending when it failed
    unsigned lateGeneration = 0;  // LateFiles::Generation() at that try
  };
  Slot Make(SurfacePtr loaded);
  Picture Checker();
  Picture Awaited();

  SDL_Renderer* renderer_;
  bool keepPixels_;
  std::map<const Texture*, Slot> slots_;
  const AssetStore* store_ = nullptr;
  Slot checker_;
  Slot awaited_;
  int uploads_ = 0;
};

}  // namespace pf::render
