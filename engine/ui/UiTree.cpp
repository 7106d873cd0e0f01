/*
 * Turns the node hierarchy into screen placements for UI. Canvases of both scenes are gathered and
 * sorted, each yields a root placement, and a child's placement comes from its parent's by
 * resolving anchors and composing affine maps. Resolve applies these rules to one node by
 * recursing upward, while Refresh goes top down through Walk. No placement is stored here, so a
 * caller that keeps one must compute it again after a layout change.
 */
#include "engine/ui/UiTree.hpp"

#include "engine/platform/Screen.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/AlphaGroup.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/LayoutRect.hpp"
#include "engine/ui/Selectable.hpp"

namespace pf {

namespace {

// The search stops at the first node carrying a Canvas even when that canvas is disabled, so a
// disabled canvas also keeps those nested below it out of the list.
void FindCanvases(SceneNode& node, std::vector<Canvas*>& out) {
  if (!node.ActiveInHierarchy()) return;
  if (Canvas* c = node.GetBehaviour<Canvas>()) {
    // A canvas inside a canvas is drawn with its parent, in place.
    if (c->IsActiveAndEnabled()) out.push_back(c);
    return;
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) FindCanvases(*node.Child(i), out);
}

void FindCanvases(const Scene& scene, std::vector<Canvas*>& out) {
  for (std::size_t i = 0; i < scene.RootCount(); ++i) FindCanvases(*scene.Root(i), out);
}

UiPlacement ScreenRoot() {
  UiPlacement p;
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  // Node units have y pointing up, pixels count down from the top: with h = 1080, y = 0 maps to
  // 1080 and y = 1080 maps to 0.
  p.toScreen = {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, h};
  p.rect = {0.0f, 0.0f, w, h};
  p.screenHeight = h;
  return p;
}

// Rotation and scale of a node as seen on the screen plane: the upper-left 2x2 block of
// its rotation matrix times its scale, so a turn about y foreshortens as it would in view.
Affine2 LocalLinear(const SceneNode& node) {
  const Quat& q = node.LocalRotation();
  const Vec3& s = node.LocalScale();
  if (q == Quat::Identity()) return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f};
  // A 60 degree turn about y has q.y = 0.5, so r00 = 1 - 2 * 0.25 = 0.5: the node looks half as
  // wide, while r11 stays 1.
  const float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float r01 = 2.0f * (q.x * q.y - q.z * q.w);
  const float r10 = 2.0f * (q.x * q.y + q.z * q.w);
  const float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  return {r00 * s.x, r10 * s.x, r01 * s.y, r11 * s.y, 0.0f, 0.0f};
}

}  // namespace

void UiTree::CollectCanvases(World& world, std::vector<Canvas*>& out) {
  out.clear();
  FindCanvases(world.ActiveScene(), out);
  FindCanvases(world.PersistentScene(), out);
  // Insertion sort: stable, allocation-free, and there are only a handful of canvases.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    std::size_t j = i;
    while (j > 0 && out[j - 1]->SortingOrder() > c->SortingOrder()) {
      out[j] = out[j - 1];
      --j;
    }
    out[j] = c;
  }
}

UiPlacement UiTree::CanvasRoot(const Canvas& canvas) {
  UiPlacement p;
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  const float s = canvas.ScaleFactor();
  p.toScreen = {s, 0.0f, 0.0f, -s, 0.0f, h};
  // Dividing by the scale makes the rectangle cover the screen again once toScreen is applied:
  // 1920 pixels at scale 2 are 960 units. The scale must not be zero.
  p.rect = {0.0f, 0.0f, w / s, h / s};
  p.canvasScale = s;
  p.screenHeight = h;
  p.canvas = &canvas;
  return p;
}

UiPlacement UiTree::Child(const SceneNode& child, const UiPlacement& parent) {
  // The copy hands down the canvas, its scale and the screen height; a node without a LayoutRect
  // also keeps its parent's rect.
  UiPlacement out = parent;
  const Vec3& lp = child.LocalPosition();
  Vec2 origin{lp.x, lp.y};
  if (const LayoutRect* r = child.GetBehaviour<LayoutRect>()) {
    const Rect& pr = parent.rect;
    const Vec2 psize = pr.Size();
    const Vec2 amin = r->AnchorMin(), amax = r->AnchorMax(), pivot = r->Pivot();
    const Vec2 span = amax - amin;
    const Vec2 size = span * psize + r->SizeDelta();
    // Example on one axis: parent from -50 to 50, anchors 0 and 1, pivot 0.5, size delta -20, no
    // offsets. The size is 80, the origin -50 + 0.5 * 100 = 0, and the rect starts at -40.
    origin += pr.Min() + (amin + span * pivot) * psize + r->AnchoredPosition();
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  Affine2 local = LocalLinear(child);
  local.tx = origin.x;
  local.ty = origin.y;
  out.toScreen = parent.toScreen * local;
  return out;
}

UiPlacement UiTree::Resolve(const SceneNode& node) {
  const UiPlacement parent = node.Parent() ? Resolve(*node.Parent()) : ScreenRoot();
  // Only the outermost canvas starts a new root, and whatever was resolved above it is dropped; a
  // nested canvas is placed like an ordinary child.
  if (parent.canvas == nullptr) {
    if (const Canvas* c = node.GetBehaviour<Canvas>()) return CanvasRoot(*c);
  }
  return Child(node, parent);
}

void UiTree::Corners(const UiPlacement& place, Vec2 (&out)[4]) {
  const Rect& r = place.rect;
  out[0] = place.toScreen.Apply({r.x, r.y});
  out[1] = place.toScreen.Apply({r.x, r.y + r.height});
  out[2] = place.toScreen.Apply({r.x + r.width, r.y + r.height});
  out[3] = place.toScreen.Apply({r.x + r.width, r.y});
}

bool UiTree::Contains(const UiPlacement& place, Vec2 pixel) {
  Affine2 inverse;
  // The pixel is taken back into the node's own units, so rotated nodes are tested exactly. A node
  // scaled to zero has no inverse and contains nothing.
  return place.toScreen.Inverse(inverse) && place.rect.Contains(inverse.Apply(pixel));
}

// The header only forward-declares Canvas, so the Walk template there needs this helper to reach
// the node.
SceneNode& UiTree::CanvasNode(Canvas& canvas) { return canvas.Node(); }

const AlphaGroup* UiTree::GroupOn(const SceneNode& node) {
  const AlphaGroup* g = node.GetBehaviour<AlphaGroup>();
  return g != nullptr && g->Enabled() ? g : nullptr;
}

void UiTree::ApplyGroup(const AlphaGroup& group, float& alpha, bool& raycasts, bool& interactable) {
  alpha *= group.Alpha();
  raycasts = raycasts && group.BlocksRaycasts();
  interactable = interactable && group.Interactable();
}

void UiTree::Refresh(World& world, std::vector<Canvas*>& scratch) {
  Walk(world, scratch, [](const Visit& v) {
    for (const auto& b : v.node.Behaviours()) {
      if (!b->IsActiveAndEnabled()) continue;
      const TypeInfo& type = b->Type();
      // Arranging has to happen in this visit, because the child placements computed right after
      // it read the positions the grid has set.
      if (type.IsA(GridLayout::StaticType()))
        static_cast<GridLayout&>(*b).Arrange(v.place.rect.Size());
      else if (type.IsA(Selectable::StaticType()))
        static_cast<Selectable&>(*b).UpdateTransition(v.interactable);
    }
  });
}

}  // namespace pf
