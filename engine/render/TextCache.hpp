#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Picture.hpp"
#include "engine/render/SdlHandles.hpp"

namespace pf::render {

// Every distinct text drawn recently, rendered once (white, so any colour can tint it) and
// kept as a texture. Keyed by the string, pixel size, weight, wrap width and line
// alignment; looking one up allocates nothing. The least recently drawn are dropped
// beyond a fixed number of entries or pixels. With keepPixels (the software renderer) the
// rendered pixels stay on the CPU side as well.
class TextCache {
 public:
  static constexpr std::size_t kMaxEntries = 512;
  static constexpr std::size_t kMaxPixels = 16u << 20;

  enum class LineAlign { Left, Center, Right };

  TextCache(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {}

  // Starts a frame: entries used from now on count as recently drawn.
  void BeginFrame() { ++frame_; }
  // nullptr texture for an empty text or when no font can be opened. wrapWidth 0 breaks
  // lines only at "\n".
  Picture Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, LineAlign align);

  // Texts rendered so far; an unchanged label renders once.
  std::uint64_t Renders() const { return renders_; }
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Key {
    std::string text;
    int pixelSize;
    bool bold;
    int wrapWidth;
    LineAlign align;
  };
  struct KeyView {
    std::string_view text;
    int pixelSize;
    bool bold;
    int wrapWidth;
    LineAlign align;
  };
  struct Less {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      if (a.pixelSize != b.pixelSize) return a.pixelSize < b.pixelSize;
      if (a.bold != b.bold) return b.bold;
      if (a.wrapWidth != b.wrapWidth) return a.wrapWidth < b.wrapWidth;
      if (a.align != b.align) return a.align < b.align;
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };
  struct Slot {
    TexturePtr texture;
    SurfacePtr pixels;
    Picture picture;
    std::uint64_t lastUsed = 0;
  };
  struct Face {
    FontPtr font;
    int size = 0;
    bool tried = false;
  };

  TTF_Font* FontFor(bool bold, int pixelSize);
  void Evict();

  SDL_Renderer* renderer_;
  bool keepPixels_;
  std::map<Key, Slot, Less> entries_;
  Face faces_[2];
  std::uint64_t frame_ = 0;
  std::uint64_t renders_ = 0;
  std::size_t pixels_ = 0;
};

}  // namespace pf::render
