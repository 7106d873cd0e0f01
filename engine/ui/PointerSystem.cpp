/*
 * Turns the frame's pointer state into hook calls on scene nodes. Each input phase refreshes the
 * canvases, finds the node under the pointer, then updates hover, press, drag and release in that
 * order, with Send delivering the events. The hover chain, press target and selection persist
 * between frames as references that are checked before use. The scripted calls (ClickNode,
 * EnterNode, LeaveNode, TapAt) go through the same Press, Release and SetHover, so they change the
 * same state as real input.
 */
#include "engine/ui/PointerSystem.hpp"

#include <algorithm>
#include <utility>

#include "engine/platform/Input.hpp"
#include "engine/ui/AlphaGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PressHandler.hpp"
#include "engine/ui/UiTree.hpp"

namespace pf {

namespace {
// Neither pointer in a pair owns its object. An entry has to go when its world does, or a later
// world at the same address would be matched with a deleted system.
std::vector<std::pair<World*, PointerSystem*>>& Registry() {
  static std::vector<std::pair<World*, PointerSystem*>> systems;
  return systems;
}

// Pass a non-null node: a reference whose node is gone also yields null and would match.
bool InChain(const std::vector<Ref<SceneNode>>& chain, const SceneNode* node) {
  for (const Ref<SceneNode>& r : chain)
    if (r.Get() == node) return true;
  return false;
}

// An alpha group above that lets the pointer through: nothing below can be hit.
bool PassedThrough(const SceneNode& node) {
  for (const SceneNode* n = &node; n != nullptr; n = n->Parent()) {
    const AlphaGroup* g = n->GetBehaviour<AlphaGroup>();
    if (g != nullptr && g->Enabled() && !g->BlocksRaycasts()) return true;
  }
  return false;
}
}  // namespace

PointerSystem& PointerSystem::Current() { return Of(World::Current()); }

PointerSystem* PointerSystem::CurrentOrNull() {
  World* world = World::CurrentOrNull();
  if (world == nullptr) return nullptr;
  // Only looks up, so a caller such as Slider::OnUpdate can ask every frame without creating a
  // system.
  for (const auto& [w, s] : Registry())
    if (w == world) return s;
  return nullptr;
}

PointerSystem& PointerSystem::Of(World& world) {
  for (const auto& [w, s] : Registry())
    if (w == &world) return *s;
  // The constructor adds the system to the world, and OnWorldDestroyed deletes it, so callers must
  // not.
  PointerSystem* system = new PointerSystem(world);
  Registry().emplace_back(&world, system);
  return *system;
}

PointerSystem::PointerSystem(World& world) : world_(world) { world_.AddSystem(this); }

PointerSystem::~PointerSystem() = default;

void PointerSystem::OnWorldDestroyed() {
  auto& registry = Registry();
  registry.erase(std::remove_if(registry.begin(), registry.end(), [this](const auto& e) { return e.second == this; }),
                 registry.end());
  // The world forgets its systems right after this call; nothing touches this one again.
  delete this;
}

Selectable* PointerSystem::Selected() const { return selected_.Get(); }

SceneNode* PointerSystem::Raycast(Vec2 pixel) {
  SceneNode* hit = nullptr;
  UiTree::Walk(world_, canvases_, [&hit, pixel](const UiTree::Visit& v) {
    if (!v.raycasts) return;
    for (const auto& b : v.node.Behaviours()) {
      if (!b->IsActiveAndEnabled() || !b->Type().IsA(Graphic::StaticType())) continue;
      if (!static_cast<const Graphic&>(*b).RaycastTarget()) continue;
      // Drawing order: whatever is hit later lies on top.
      if (UiTree::Contains(v.place, pixel)) hit = &v.node;
      // One eligible graphic settles the node, since its other graphics would be tested against
      // the same placement.
      break;
    }
  });
  return hit;
}

SceneNode* PointerSystem::PressTargetOf(SceneNode* node) const {
  for (SceneNode* n = node; n != nullptr; n = n->Parent()) {
    // PressHandler is not a Behaviour, so only a dynamic_cast finds it. A disabled handler is
    // skipped and the press goes on to an ancestor.
    for (const auto& b : n->Behaviours())
      if (b->IsActiveAndEnabled() && dynamic_cast<const PressHandler*>(b.get()) != nullptr) return n;
  }
  return nullptr;
}

void PointerSystem::Send(SceneNode& node, Hook hook, const PointerEvent& e) {
  // A hook may add or remove behaviours; walk a snapshot of weak references.
  std::vector<Ref<Behaviour>> targets;
  targets.reserve(node.Behaviours().size());
  for (const auto& b : node.Behaviours()) targets.emplace_back(b.get());
  // Each target is checked again just before its call, because an earlier hook may have destroyed
  // or disabled it. Behaviours added meanwhile miss this event.
  for (const Ref<Behaviour>& ref : targets)
    if (Behaviour* b = ref.Get(); b != nullptr && b->IsActiveAndEnabled()) world_.Dispatch(*b, hook, &e);
}

void PointerSystem::SetHover(SceneNode* node, const PointerEvent& e) {
  if (node != nullptr && node == hovered_.Get()) return;
  // Tests the chain and not hovered_: if the hovered node was destroyed, its surviving ancestors
  // still need their leave.
  if (node == nullptr && hoverChain_.empty()) return;
  std::vector<Ref<SceneNode>> chain;
  for (SceneNode* n = node; n != nullptr; n = n->Parent()) chain.emplace_back(n);
  std::vector<Ref<SceneNode>> old = std::move(hoverChain_);
  // The new state is stored before any hook runs, and the loops use local copies, so a hook may
  // call back into SetHover. Moving from C to D, both children of B, sends leave to C and enter to
  // D, and nothing to B.
  hoverChain_ = chain;
  hovered_ = Ref<SceneNode>(node);
  // Innermost first, both ways; nodes in both chains keep their hover.
  for (const Ref<SceneNode>& r : old)
    if (SceneNode* n = r.Get(); n != nullptr && !InChain(chain, n)) Send(*n, Hook::PointerLeave, e);
  for (const Ref<SceneNode>& r : chain)
    if (SceneNode* n = r.Get(); n != nullptr && !InChain(old, n)) Send(*n, Hook::PointerEnter, e);
}

void PointerSystem::Press(SceneNode* hit, const PointerEvent& e) {
  SceneNode* target = PressTargetOf(hit);
  pressTarget_ = Ref<SceneNode>(target);
  // A press that finds no handler, or one without a Selectable, clears the selection.
  selected_ = Ref<Selectable>(target ? target->GetBehaviour<Selectable>() : nullptr);
  if (target != nullptr) Send(*target, Hook::PointerDown, e);
}

void PointerSystem::Release(SceneNode* hit, const PointerEvent& e) {
  SceneNode* target = pressTarget_.Get();
  pressTarget_.Reset();
  if (target == nullptr) return;
  // Decided before PointerUp runs, since that hook may change the tree. Pressing a button's icon
  // and releasing over its text still clicks, as both resolve to the button; releasing over
  // nothing gives null and no click.
  const bool click = PressTargetOf(hit) == target;
  Send(*target, Hook::PointerUp, e);
  if (click && target->ActiveInHierarchy()) Send(*target, Hook::PointerClick, e);
}

PointerEvent PointerSystem::EventAt(const SceneNode& node) const {
  Vec2 c[4];
  UiTree::Corners(UiTree::Resolve(node), c);
  PointerEvent e;
  // The midpoint of the diagonal, which is the centre even for a rotated rectangle.
  e.position = (c[0] + c[2]) * 0.5f;
  return e;
}

void PointerSystem::OnInputPhase() {
  UiTree::Refresh(world_, canvases_);
  const Input::Pointer& p = Input::GetPointer();
  // A press or release counts even when the pointer is no longer present, as with a finger already
  // lifted; otherwise the release would find no node and the click would be lost.
  const bool engaged = p.present || p.pressedThisFrame || p.releasedThisFrame;
  SceneNode* hit = engaged ? Raycast(p.position) : nullptr;
  PointerEvent e;
  e.position = p.position;
  e.delta = p.position - lastPosition_;
  e.isTouch = p.isTouch;

  // Hover comes first so that enter precedes down. The frame of a press sends no drag.
  if (p.pressedThisFrame) {
    SetHover(hit, e);
    Press(hit, e);
  } else if (pressTarget_ && (p.down || p.releasedThisFrame) && !(p.position == lastPosition_)) {
    Send(*pressTarget_, Hook::Drag, e);
  }
  // Runs after the drag, so the last movement reaches the handler before up. A press and release
  // within one frame are both handled here.
  if (p.releasedThisFrame) Release(hit, e);
  if (p.present)
    SetHover(hit, e);
  else if (wasPresent_ || p.pressedThisFrame || p.releasedThisFrame)
    SetHover(nullptr, e);
  wasPresent_ = p.present;
  // Updated last, because the delta and the drag test above need the previous frame's position.
  lastPosition_ = p.position;
}

bool PointerSystem::ClickNode(SceneNode& node) {
  if (!node.ActiveInHierarchy() || PassedThrough(node)) return false;
  // Checked before Press, which would otherwise clear the selection on a call that returns false.
  if (PressTargetOf(&node) == nullptr) return false;
  const PointerEvent e = EventAt(node);
  Press(&node, e);
  Release(&node, e);
  return true;
}

bool PointerSystem::EnterNode(SceneNode& node) {
  if (!node.ActiveInHierarchy()) return false;
  SetHover(&node, EventAt(node));
  return true;
}

bool PointerSystem::LeaveNode(SceneNode& node) {
  if (!node.ActiveInHierarchy()) return false;
  const PointerEvent e = EventAt(node);
  if (InChain(hoverChain_, &node))
    SetHover(nullptr, e);
  else
    Send(node, Hook::PointerLeave, e);
  return true;
}

// The node is looked up once and used for both press and release, so hooks that move things do not
// cancel the click. The result is true even if the node hit has no press handler.
bool PointerSystem::TapAt(Vec2 pixel) {
  SceneNode* hit = Raycast(pixel);
  PointerEvent e;
  e.position = pixel;
  e.isTouch = true;
  SetHover(hit, e);
  Press(hit, e);
  Release(hit, e);
  SetHover(nullptr, e);
  return hit != nullptr;
}

}  // namespace pf
