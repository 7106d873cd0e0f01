#pragma once
#include "engine/assets/Sprite.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Padding.hpp"

namespace pf {

// A sprite stretched over the node's rectangle, multiplied by the colour. Without a sprite
// it draws a plain rectangle in its colour. preserveAspect fits the sprite inside the
// rectangle without distorting it, placed by the rectangle's pivot. A slice border (sprite
// pixels, [left, right, top, bottom], drawn one canvas unit per sprite pixel) keeps the
// sprite's edges and corners unstretched, so rounded panels and buttons scale cleanly.
class UIImage : public Graphic {
  PF_BEHAVIOUR(UIImage, Graphic)

 public:
  Kind GraphicKind() const override { return Kind::Image; }

  const Sprite* GetSprite() const { return sprite; }
  void SetSprite(const Sprite* s);
  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool preserve);
  const Padding& SliceBorder() const { return sliceBorder; }
  void SetSliceBorder(const Padding& border);

 private:
  const Sprite* sprite = nullptr;
  bool preserveAspect = false;
  Padding sliceBorder;
};

}  // namespace pf
