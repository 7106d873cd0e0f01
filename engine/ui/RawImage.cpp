/*
 * Registers the texture field; SetTexture compares pointers and marks a change only for a
 * different texture.
 */
#include "engine/ui/RawImage.hpp"

#include "engine/scene/TypeBuilder.hpp"

namespace pf {

PF_DEFINE_BEHAVIOUR(RawImage) { type.Field("texture", &RawImage::texture); }

void RawImage::SetTexture(const Texture* t) {
  if (texture == t) return;
  texture = t;
  MarkChanged();
}

}  // namespace pf
