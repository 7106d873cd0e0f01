#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/render/SdlHandles.hpp"

namespace pf::render {

// For the software renderer, whose scaled and tinted copies are many times slower than
// plain ones: a picture region resampled (bilinear, alpha-weighted) to the exact pixel
// size it is drawn at and multiplied by its tint, kept as a texture that is then copied
// unscaled, without blending when it came out opaque. Prepared copies are reused while
// the same region is drawn at the same size and tint; ones not drawn for a while, or
// beyond a pixel budget, are dropped.
class SoftwareScaler {
 public:
  static constexpr std::size_t kMaxPixels = 8u << 20;
  static constexpr std::uint64_t kIdleFrames = 120;

  // What a picture region looks like on the CPU side: ARGB8888 pixels with an id that no
  // other picture shares for the life of the process.
  struct Source {
    const SDL_Surface* pixels = nullptr;
    std::uint64_t id = 0;
  };
  struct Prepared {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
  };

  explicit SoftwareScaler(SDL_Renderer* renderer) : renderer_(renderer) {}

  void BeginFrame();
  // nullptr texture when the copy cannot be made (then draw the usual way).
  Prepared Get(const Source& source, const SDL_Rect& region, int width, int height, SDL_Color tint);

  // A fresh id for a new source picture.
  static std::uint64_t NewSourceId();
  // Whether every pixel of a region is fully opaque.
  static bool IsOpaque(const SDL_Surface& pixels, const SDL_Rect& region);

 private:
  using Key = std::tuple<std::uint64_t, int, int, int, int, int, int, std::uint32_t>;
  struct Slot {
    TexturePtr texture;
    bool opaque = false;
    std::size_t pixels = 0;
    std::uint64_t lastUsed = 0;
  };
  void Trim(bool idleToo);

  SDL_Renderer* renderer_;
  std::map<Key, Slot> slots_;
  std::size_t pixels_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace pf::render
