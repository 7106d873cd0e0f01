#pragma once
#include "engine/core/Vec2.hpp"
#include "engine/scene/Behaviour.hpp"

namespace pf {

// The root of a piece of UI drawn over the whole screen. Canvases are drawn in ascending
// sortingOrder (equal orders in scene order); a canvas inside another canvas is drawn in
// place with its parent. Its rectangle is the screen, in canvas units: the screen size
// divided by ScaleFactor(). The node's own LayoutRect and transform are not used.
class Canvas : public Behaviour {
  PF_BEHAVIOUR(Canvas, Behaviour)

 public:
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order);
  // Screen-space overlay; the only kind there is, kept so scene data can say so.
  bool Overlay() const { return overlay; }
  void SetOverlay(bool value) { overlay = value; }

  // Pixels per canvas unit: from the CanvasScaler on the same node, else 1.
  float ScaleFactor() const;
  // Width and height in canvas units.
  Vec2 Size() const;

 private:
  int sortingOrder = 0;
  bool overlay = true;
};

}  // namespace pf
