#pragma once
#include <string>

#include "engine/core/Rect.hpp"

namespace pf {

class Texture;

// A rectangle cut from a texture (pixels, top-left origin).
class Sprite {
 public:
  Sprite(std::string id, const Texture* texture, Rect rect) : id_(std::move(id)), texture_(texture), rect_(rect) {}
  const std::string& Id() const { return id_; }
  const Texture* GetTexture() const { return texture_; }
  const Rect& PixelRect() const { return rect_; }

 private:
  std::string id_;
  const Texture* texture_;
  Rect rect_;
};

}  // namespace pf
