#pragma once
#include <vector>

#include "engine/core/Rect.hpp"
#include "engine/scene/SceneNode.hpp"
#include "engine/ui/Affine2.hpp"

namespace pf {

class AlphaGroup;
class Canvas;
class World;

// Where a node's rectangle lies on the screen.
struct UiPlacement {
  Affine2 toScreen;               // the node's own units -> screen pixels (origin top-left)
  Rect rect;                      // its rectangle in its own units, relative to its pivot
  float canvasScale = 1.0f;       // canvas units -> pixels of its canvas, before node scales
  float screenHeight = 0.0f;      // pixels
  const Canvas* canvas = nullptr; // the canvas above it; nullptr when there is none
};

// The tree of UI nodes below the canvases, as drawing and hit tests see it: root canvases
// in drawing order, each node's placement, and what the alpha groups above it allow.
class UiTree {
 public:
  // What a walk knows of each node it visits.
  struct Visit {
    SceneNode& node;
    const UiPlacement& place;
    float alpha;        // product of the alpha groups from the canvas down to here
    bool raycasts;      // no group above lets the pointer pass through
    bool interactable;  // no group above forbids interaction
  };

  // Canvases that are not inside another canvas, of the active scene then the persistent
  // one, ordered by sorting order (stable: equal orders keep scene order). Active and
  // enabled ones only. `out` is reused, so a steady scene allocates nothing.
  static void CollectCanvases(World& world, std::vector<Canvas*>& out);

  // Placement of any node, found by walking up to its canvas. A node under no canvas is
  // laid out in the screen rectangle at one unit per pixel.
  static UiPlacement Resolve(const SceneNode& node);
  // Placement of a node inside its parent's placement.
  static UiPlacement Child(const SceneNode& child, const UiPlacement& parent);
  // Placement of a root canvas: the whole screen, in its canvas units.
  static UiPlacement CanvasRoot(const Canvas& canvas);
  // The four corners in pixels: bottom-left, top-left, top-right, bottom-right.
  static void Corners(const UiPlacement& place, Vec2 (&out)[4]);
  static bool Contains(const UiPlacement& place, Vec2 pixel);

  // Visits every node that is active in the hierarchy below the root canvases, depth first
  // in sibling order (later siblings are drawn over earlier ones, children over parents).
  // The visitor runs before the node's children are placed, so it may rearrange them.
  template <typename F>
  static void Walk(World& world, std::vector<Canvas*>& scratch, F&& visit);

  // Lays out every grid and brings every selectable's tint in line with its state; runs
  // before hit tests and before drawing, so both see this frame's layout.
  static void Refresh(World& world, std::vector<Canvas*>& scratch);

 private:
  static SceneNode& CanvasNode(Canvas& canvas);
  static const AlphaGroup* GroupOn(const SceneNode& node);
  static void ApplyGroup(const AlphaGroup& group, float& alpha, bool& raycasts, bool& interactable);

  template <typename F>
  static void WalkNode(SceneNode& node, const UiPlacement& place, float alpha, bool raycasts, bool interactable,
                       F& visit) {
    if (const AlphaGroup* g = GroupOn(node)) ApplyGroup(*g, alpha, raycasts, interactable);
    visit(Visit{node, place, alpha, raycasts, interactable});
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
      SceneNode& child = *node.Child(i);
      if (!child.ActiveInHierarchy()) continue;
      const UiPlacement childPlace = Child(child, place);
      WalkNode(child, childPlace, alpha, raycasts, interactable, visit);
    }
  }
};

template <typename F>
void UiTree::Walk(World& world, std::vector<Canvas*>& scratch, F&& visit) {
  CollectCanvases(world, scratch);
  for (Canvas* canvas : scratch) {
    const UiPlacement root = CanvasRoot(*canvas);
    WalkNode(CanvasNode(*canvas), root, 1.0f, true, true, visit);
  }
}

}  // namespace pf
