/*
 * Lays children out in a grid by writing their anchors, size and anchored position. Arrange goes
 * over the children twice: the first pass counts those it can place, which settles the columns,
 * rows and start of the block, and the second writes each cell. The setters only store a value and
 * mark a visual change; the children move at the next Arrange.
 */
#include "engine/ui/GridLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/LayoutRect.hpp"

namespace pf {

namespace {
// Gives null for a child that is inactive or whose LayoutRect is absent or disabled. Both passes
// of Arrange use this one test, so the count and the cell indices agree and skipped children leave
// no gap.
LayoutRect* Placeable(SceneNode& child) {
  if (!child.ActiveSelf()) return nullptr;
  LayoutRect* r = child.GetBehaviour<LayoutRect>();
  return r != nullptr && r->Enabled() ? r : nullptr;
}
}  // namespace

PF_DEFINE_BEHAVIOUR(GridLayout) {
  type.Field("padding", &GridLayout::padding)
      .Field("cellSize", &GridLayout::cellSize)
      .Field("spacing", &GridLayout::spacing)
      .Field("constraintCount", &GridLayout::constraintCount)
      .Field("childAlignment", &GridLayout::childAlignment);
}

void GridLayout::SetCellSize(Vec2 size) {
  if (cellSize == size) return;
  cellSize = size;
  Node().OwnerWorld().MarkVisualChange();
}

void GridLayout::SetSpacing(Vec2 gap) {
  if (spacing == gap) return;
  spacing = gap;
  Node().OwnerWorld().MarkVisualChange();
}

void GridLayout::SetConstraintCount(int columns) {
  if (constraintCount == columns) return;
  constraintCount = columns;
  Node().OwnerWorld().MarkVisualChange();
}

void GridLayout::SetPadding(const Padding& p) {
  if (padding == p) return;
  padding = p;
  Node().OwnerWorld().MarkVisualChange();
}

void GridLayout::SetChildAlignment(TextAnchor anchor) {
  if (childAlignment == anchor) return;
  childAlignment = anchor;
  Node().OwnerWorld().MarkVisualChange();
}

void GridLayout::Arrange(Vec2 ownSize) {
  SceneNode& node = Node();
  int count = 0;
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    if (Placeable(*node.Child(i))) ++count;
  if (count == 0) return;

  const Vec2 inner{ownSize.x - padding.left - padding.right, ownSize.y - padding.top - padding.bottom};
  int columns = constraintCount;
  if (columns <= 0) {
    const float pitch = cellSize.x + spacing.x;
    // n columns have only n - 1 gaps, so one spacing is added to the width before dividing: 320
    // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps float rounding
    // from losing a column that just fits.
    columns = pitch > 0.0f ? static_cast<int>(std::floor((inner.x + spacing.x + 0.001f) / pitch)) : 1;
  }
  // At least 1 keeps the divisions below valid when the width fits no cell; at most count keeps
  // empty columns out of the aligned block.
  columns = std::clamp(columns, 1, count);
  // Rounds up: 7 children in 3 columns need 9 / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  const Vec2 used{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  // The alignment shares out the leftover space: 20 units to spare at a fraction of 0.5 start the
  // block 10 in. A block larger than the inner area makes the leftover negative and sticks out.
  const Vec2 start{padding.left + (inner.x - used.x) * HorizontalFraction(childAlignment),
                   padding.top + (inner.y - used.y) * VerticalFractionFromTop(childAlignment)};

  int index = 0;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    LayoutRect* r = Placeable(*node.Child(i));
    if (r == nullptr) continue;
    const int column = index % columns;
    const int row = index / columns;
    ++index;
    // Cell corner measured from the parent's top-left, x right and y down.
    const float x = start.x + column * (cellSize.x + spacing.x);
    const float y = start.y + row * (cellSize.y + spacing.y);
    const Vec2 pivot = r->Pivot();
    // These setters ignore equal values, so arranging an unchanged grid every frame asks for no
    // redraw.
    r->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    r->SetSizeDelta(cellSize);
    // The anchored position places the pivot, with y up: a 100 x 100 cell at x 110, y 0 with a
    // centred pivot goes to (160, -50).
    r->SetAnchoredPosition({x + cellSize.x * pivot.x, -y - cellSize.y * (1.0f - pivot.y)});
  }
}

}  // namespace pf
