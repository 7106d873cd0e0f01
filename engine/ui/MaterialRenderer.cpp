/*
 * Ties material parameters to redraws: SetFloat marks a visual change when the value differs or
 * the name is new, even if it is set to 0.
 */
#include "engine/ui/MaterialRenderer.hpp"

#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"

namespace pf {

PF_DEFINE_BEHAVIOUR(MaterialRenderer) { type.Field("materialName", &MaterialRenderer::materialName); }

void MaterialRenderer::SetFloat(std::string_view name, float value) {
  if (parameters_.Set(name, value)) Node().OwnerWorld().MarkVisualChange();
}

}  // namespace pf
