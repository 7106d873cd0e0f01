#pragma once
#include "engine/assets/Texture.hpp"
#include "engine/ui/Graphic.hpp"

namespace pf {

// A whole texture stretched over the node's rectangle, multiplied by the colour. Without a
// texture it draws a plain rectangle in its colour.
class RawImage : public Graphic {
  PF_BEHAVIOUR(RawImage, Graphic)

 public:
  Kind GraphicKind() const override { return Kind::RawImage; }

  const Texture* GetTexture() const { return texture; }
  void SetTexture(const Texture* t);

 private:
  const Texture* texture = nullptr;
};

}  // namespace pf
