/*
 * Registers the image's scene fields; each setter marks a change only when its value differs.
 */
#include "engine/ui/UIImage.hpp"

#include "engine/scene/TypeBuilder.hpp"

namespace pf {

PF_DEFINE_BEHAVIOUR(UIImage) {
  type.Field("sprite", &UIImage::sprite)
      .Field("preserveAspect", &UIImage::preserveAspect)
      .Field("sliceBorder", &UIImage::sliceBorder);
}

void UIImage::SetSprite(const Sprite* s) {
  // Compares the pointer only, so altering the same sprite's contents is not noticed here.
  if (sprite == s) return;
  sprite = s;
  MarkChanged();
}

void UIImage::SetPreserveAspect(bool preserve) {
  if (preserveAspect == preserve) return;
  preserveAspect = preserve;
  MarkChanged();
}

}  // namespace pf

namespace pf {

void UIImage::SetSliceBorder(const Padding& border) {
  // Equal only if all four sides match exactly.
  if (sliceBorder == border) return;
  sliceBorder = border;
  MarkChanged();
}

}  // namespace pf
