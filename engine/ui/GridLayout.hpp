#pragma once
#include "engine/core/Vec2.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Padding.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace pf {

// Places the active children of its node (those with a LayoutRect) in cells, row by row
// from the top-left, in sibling order. constraintCount > 0 fixes the number of columns;
// 0 fits as many columns as the width allows. The block of cells sits inside the padding
// by childAlignment. Children are anchored to the top-left corner and sized to the cell;
// their pivots, scales and rotations are left alone. Runs every frame before hit tests
// and drawing, so reordering siblings moves the children at once.
class GridLayout : public Behaviour {
  PF_BEHAVIOUR(GridLayout, Behaviour)

 public:
  Vec2 CellSize() const { return cellSize; }
  void SetCellSize(Vec2 size);
  Vec2 Spacing() const { return spacing; }
  void SetSpacing(Vec2 gap);
  int ConstraintCount() const { return constraintCount; }
  void SetConstraintCount(int columns);
  const Padding& GetPadding() const { return padding; }
  void SetPadding(const Padding& p);
  TextAnchor ChildAlignment() const { return childAlignment; }
  void SetChildAlignment(TextAnchor anchor);

  // Places the children inside a rectangle of this size (the node's own, in canvas units).
  void Arrange(Vec2 ownSize);

 private:
  Padding padding;
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{0.0f, 0.0f};
  int constraintCount = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
};

}  // namespace pf
