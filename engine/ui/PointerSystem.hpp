#pragma once
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/scene/PointerEvent.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Selectable.hpp"

namespace pf {

class Canvas;

// Routes the one pointer (mouse or touch) to the UI, in the world's input phase, from
// pf::Input. The target is the top-most raycast-target graphic under the pointer: canvases
// by sorting order, later siblings over earlier ones, children over parents; inactive
// nodes, disabled graphics, graphics that are not raycast targets and alpha groups that do
// not block raycasts are passed through.
//  - enter / leave go to every behaviour of the node under the pointer and of its
//    ancestors, only when that changes (a common ancestor keeps its hover);
//  - down / up / click / drag go to every behaviour of the nearest node, from the one hit
//    upwards, that carries a PressHandler (Button, Slider, or a game behaviour deriving
//    from it); a click needs the release over the same node as the press. A button turns
//    a click into its listeners only while it is interactable.
// A touch enters on press and leaves on release, so nothing stays hovered on a phone.
// While the pointer stays away from the window, hovers set by EnterNode are kept.
//
// A tap at a screen position through pf::Input spans two frames: Input::PointerDown(p,
// true) before one frame, Input::PointerUp(p, true) before the next. TapAt does the same
// at once.
class PointerSystem : public FrameSystem {
 public:
  // The system of the current world (made on first use; there must be a current world);
  // every world has at most one, owned by the world and gone with it.
  static PointerSystem& Current();
  static PointerSystem* CurrentOrNull();
  static PointerSystem& Of(World& world);

  // The node whose graphic is the top-most raycast target at a screen pixel; nullptr when
  // nothing catches the pointer there.
  SceneNode* Raycast(Vec2 pixel);
  SceneNode* Hovered() const { return hovered_.Get(); }
  // The selectable pressed last (nullptr after a press on nothing selectable).
  Selectable* Selected() const;

  // For scripted runs. A click on a node: pointer down, up and click to its nearest press
  // handler, exactly as a real press and release over it would (so a button still checks
  // that it is interactable). False when the node is inactive, the pointer would pass
  // through it (an alpha group above that does not block raycasts), or nothing on it or
  // above it takes presses.
  bool ClickNode(SceneNode& node);
  // The pointer moves onto the node: leave and enter for the nodes that change. False for
  // an inactive node.
  bool EnterNode(SceneNode& node);
  // The pointer leaves the node: when it is hovered, the pointer leaves everything; when
  // it is not, the node alone is told. False for an inactive node.
  bool LeaveNode(SceneNode& node);
  // A finger tap at a screen pixel, all at once: enter, down, up, click, leave. Returns
  // whether anything was under it.
  bool TapAt(Vec2 pixel);

  void OnInputPhase() override;
  void OnWorldDestroyed() override;

 private:
  explicit PointerSystem(World& world);
  ~PointerSystem() override;

  SceneNode* PressTargetOf(SceneNode* node) const;
  void SetHover(SceneNode* node, const PointerEvent& e);
  void Press(SceneNode* hit, const PointerEvent& e);
  void Release(SceneNode* hit, const PointerEvent& e);
  void Send(SceneNode& node, Hook hook, const PointerEvent& e);
  PointerEvent EventAt(const SceneNode& node) const;

  World& world_;
  std::vector<Canvas*> canvases_;
  std::vector<Ref<SceneNode>> hoverChain_;  // the hovered node, then its ancestors
  Ref<SceneNode> hovered_;
  Ref<SceneNode> pressTarget_;
  Ref<Selectable> selected_;
  Vec2 lastPosition_;
  bool wasPresent_ = false;
};

}  // namespace pf
