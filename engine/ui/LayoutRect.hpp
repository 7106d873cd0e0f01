#pragma once
#include "engine/core/Rect.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/scene/Behaviour.hpp"

namespace pf {

class Canvas;

// A UI rectangle, placed inside its parent's rectangle by anchors, as an editor's
// rectangle transform does. Units are canvas units with y pointing up; anchors (0, 0) are
// the parent's bottom-left corner and (1, 1) its top-right one.
//
//   size          = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot point   = parentMin + lerp(anchorMin, anchorMax, pivot) * parentSize
//                   + anchoredPosition + (LocalPosition.x, LocalPosition.y)
//
// The node's LocalPosition is an extra offset on top of the anchored position, and its
// LocalScale and LocalRotation (about z; a tilt out of the plane foreshortens) turn and
// scale the rectangle about its pivot, composed down the tree.
// Scene data ("rect": {...}) sets anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot,
// and may give offsetMin / offsetMax instead of a position and size.
// Every setter marks a visual change only when the value really changes.
class LayoutRect : public Behaviour {
  PF_BEHAVIOUR(LayoutRect, Behaviour)

 public:
  Vec2 AnchorMin() const;
  Vec2 AnchorMax() const;
  Vec2 AnchoredPosition() const;
  Vec2 SizeDelta() const;
  Vec2 Pivot() const;
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetPivot(Vec2 v);

  // Lower-left corner relative to the lower-left anchor; upper-right corner relative to the
  // upper-right anchor. Setting one keeps the opposite corner where it is.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // Width and height in canvas units, as laid out in the parent now (scale not applied).
  Vec2 Size() const;
  // The rectangle in its own units, relative to its pivot (x, y = -pivot * size).
  Rect LocalRect() const;
  // The bounding box of the four transformed corners, in canvas units (y up, origin the
  // canvas's bottom-left corner). Exactly the laid-out rectangle when nothing above is
  // turned or scaled.
  Rect ScreenRect() const;
  // The same box in screen pixels (origin top-left, y down).
  Rect PixelRect() const;
  // The transformed corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void PixelCorners(Vec2 (&out)[4]) const;
  // Whether a screen pixel position falls inside the transformed rectangle.
  bool ContainsScreenPoint(Vec2 pixel) const;
  // A screen pixel position in this rectangle's own units (see LocalRect). False when the
  // rectangle is squashed flat (a scale of 0) and no position maps back.
  bool ScreenToLocal(Vec2 pixel, Vec2& local) const;
  // The canvas this rectangle is drawn on; nullptr when it is not under one.
  Canvas* RootCanvas() const;

 public:
  // Corner offsets given by scene data, applied once the file's other fields are read.
  struct PendingOffset {
    LayoutRect* owner = nullptr;
    Vec2 value;
    bool set = false;
  };
  void ApplyPendingOffsets();

 private:
  void Changed();

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};
  PendingOffset offsetMin{this};
  PendingOffset offsetMax{this};
};

}  // namespace pf
