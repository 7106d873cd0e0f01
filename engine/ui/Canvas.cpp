/*
 * Works out the canvas's scale and size from the current screen on each call and stores neither,
 * so a resized screen or a changed scaler shows at the next query.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/platform/Screen.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/CanvasScaler.hpp"

namespace pf {

PF_DEFINE_BEHAVIOUR(Canvas) {
  type.Field("sortingOrder", &Canvas::sortingOrder).Field("overlay", &Canvas::overlay);
}

void Canvas::SetSortingOrder(int order) {
  if (sortingOrder == order) return;
  sortingOrder = order;
  Node().OwnerWorld().MarkVisualChange();
}

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = GetBehaviour<CanvasScaler>();
  if (scaler == nullptr || !scaler->Enabled()) return 1.0f;
  return scaler->ScaleFor(Screen::Width(), Screen::Height());
}

Vec2 Canvas::Size() const {
  const float s = ScaleFactor();
  // A 1600 x 1200 screen at scale 2 gives 800 x 600 units. The division relies on ScaleFor keeping
  // its result above 0.
  return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

}  // namespace pf
