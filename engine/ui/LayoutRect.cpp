/*
 * Stores a rectangle's anchors, pivot, position and size, and asks UiTree to resolve its placement
 * on each geometry query, keeping no result here. Corner offsets are not stored either: they are
 * computed from position, size and pivot, and setting one rewrites position and size. Offsets read
 * from scene data wait in offsetMin and offsetMax until a deferred ApplyPendingOffsets call.
 */
#include "engine/ui/LayoutRect.hpp"

#include <algorithm>

#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiTree.hpp"

namespace pf {

// Offsets in scene data are folded in after the whole file is read, so that anchors, pivot
// and size given in the same "rect" are already in place whatever their order.
template <>
struct FieldCodec<LayoutRect::PendingOffset> {
  static bool Read(const nlohmann::json& j, LayoutRect::PendingOffset& out, LoadContext& ctx) {
    if (!FieldCodec<Vec2>::Read(j, out.value, ctx)) return false;
    out.set = true;
    // The deferred call holds a plain pointer, so the LayoutRect must still exist when it runs.
    // Data with both offsets queues two calls; the first applies both and clears the flags, which
    // leaves the second nothing to do.
    LayoutRect* owner = out.owner;
    ctx.Defer([owner](LoadContext&) { owner->ApplyPendingOffsets(); });
    return true;
  }
};

PF_DEFINE_BEHAVIOUR(LayoutRect) {
  type.Field("anchorMin", &LayoutRect::anchorMin)
      .Field("anchorMax", &LayoutRect::anchorMax)
      .Field("anchoredPosition", &LayoutRect::anchoredPosition)
      .Field("sizeDelta", &LayoutRect::sizeDelta)
      .Field("pivot", &LayoutRect::pivot)
      .Field("offsetMin", &LayoutRect::offsetMin)
      .Field("offsetMax", &LayoutRect::offsetMax);
}

Vec2 LayoutRect::AnchorMin() const { return anchorMin; }
Vec2 LayoutRect::AnchorMax() const { return anchorMax; }
Vec2 LayoutRect::AnchoredPosition() const { return anchoredPosition; }
Vec2 LayoutRect::SizeDelta() const { return sizeDelta; }
Vec2 LayoutRect::Pivot() const { return pivot; }

void LayoutRect::Changed() { Node().OwnerWorld().MarkVisualChange(); }

void LayoutRect::SetAnchorMin(Vec2 v) {
  if (anchorMin == v) return;
  anchorMin = v;
  Changed();
}

void LayoutRect::SetAnchorMax(Vec2 v) {
  if (anchorMax == v) return;
  anchorMax = v;
  Changed();
}

void LayoutRect::SetAnchors(Vec2 min, Vec2 max) {
  SetAnchorMin(min);
  SetAnchorMax(max);
}

void LayoutRect::SetAnchoredPosition(Vec2 v) {
  if (anchoredPosition == v) return;
  anchoredPosition = v;
  Changed();
}

void LayoutRect::SetSizeDelta(Vec2 v) {
  if (sizeDelta == v) return;
  sizeDelta = v;
  Changed();
}

void LayoutRect::SetPivot(Vec2 v) {
  if (pivot == v) return;
  pivot = v;
  Changed();
}

// At position (10, 0) with size 100 x 100 and a centred pivot, the offsets are (-40, -50) and (60,
// 50).
Vec2 LayoutRect::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vec2 LayoutRect::OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.0f, 1.0f) - pivot); }

void LayoutRect::SetOffsetMin(Vec2 v) {
  // Measured before anything is set, because OffsetMin() depends on both values changed below.
  const Vec2 shift = v - OffsetMin();
  SetSizeDelta(sizeDelta - shift);
  // Makes up for resizing about the pivot. With size 100, pivot 0.5 and position 0, moving the
  // lower corner from -50 to -30 gives size 80 and position 10, so the upper corner stays at 50.
  SetAnchoredPosition(anchoredPosition + shift * (Vec2(1.0f, 1.0f) - pivot));
}

void LayoutRect::SetOffsetMax(Vec2 v) {
  const Vec2 shift = v - OffsetMax();
  SetSizeDelta(sizeDelta + shift);
  // The mirror case: moving the upper corner from 50 to 70 gives size 120 and position 10, and the
  // lower corner stays at -50.
  SetAnchoredPosition(anchoredPosition + shift * pivot);
}

void LayoutRect::ApplyPendingOffsets() {
  // Both corners at once: the rectangle is exactly the one the data describes.
  if (offsetMin.set && offsetMax.set) {
    SetSizeDelta(offsetMax.value - offsetMin.value);
    // Needs the size set just above. Offsets (10, 10) and (50, 30) with a centred pivot give size
    // (40, 20) and position (30, 20).
    SetAnchoredPosition(offsetMin.value + sizeDelta * pivot);
  } else if (offsetMin.set) {
    SetOffsetMin(offsetMin.value);
  } else if (offsetMax.set) {
    SetOffsetMax(offsetMax.value);
  }
  offsetMin.set = false;
  offsetMax.set = false;
}

Vec2 LayoutRect::Size() const { return UiTree::Resolve(Node()).rect.Size(); }

Rect LayoutRect::LocalRect() const { return UiTree::Resolve(Node()).rect; }

void LayoutRect::PixelCorners(Vec2 (&out)[4]) const {
  const UiPlacement p = UiTree::Resolve(Node());
  UiTree::Corners(p, out);
}

Rect LayoutRect::PixelRect() const {
  Vec2 c[4];
  PixelCorners(c);
  // Starts from a real corner and not from 0, which would stretch the box to the screen's origin.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect LayoutRect::ScreenRect() const {
  const UiPlacement p = UiTree::Resolve(Node());
  const Rect px = PixelRect();
  // Without a positive canvas scale, one pixel counts as one unit, which avoids dividing by 0.
  const float s = p.canvasScale > 0.0f ? p.canvasScale : 1.0f;
  // The box's lower edge gives the new y: on a screen 600 high at scale 2, a box at y 100 and 200
  // high lands at (600 - 300) / 2 = 150.
  const float screenHeight = p.screenHeight;
  // Pixels (y down from the top) back to canvas units (y up from the bottom).
  return {px.x / s, (screenHeight - (px.y + px.height)) / s, px.width / s, px.height / s};
}

// On failure local keeps the value the caller gave it.
bool LayoutRect::ScreenToLocal(Vec2 pixel, Vec2& local) const {
  Affine2 inverse;
  if (!UiTree::Resolve(Node()).toScreen.Inverse(inverse)) return false;
  local = inverse.Apply(pixel);
  return true;
}

bool LayoutRect::ContainsScreenPoint(Vec2 pixel) const {
  const UiPlacement p = UiTree::Resolve(Node());
  Affine2 inverse;
  // Tested in the rectangle's own units and not against PixelRect(), so the empty corners of a
  // turned rectangle's bounding box do not count. A rectangle squashed flat contains no point.
  return p.toScreen.Inverse(inverse) && p.rect.Contains(inverse.Apply(pixel));
}

Canvas* LayoutRect::RootCanvas() const { return const_cast<Canvas*>(UiTree::Resolve(Node()).canvas); }

}  // namespace pf
