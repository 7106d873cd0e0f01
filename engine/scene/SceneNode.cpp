/*
 * Maintains the scene tree. A node is owned by its parent's child list or, for a root, by its
 * scene's root list, and owns its behaviours in turn; parent and scene pointers only refer back.
 * Changes to activity, order, parent or transform return early when nothing differs and otherwise
 * mark a visual change in the World. Changing the active flag or the parent also has the World
 * refresh activation, because both decide whether the node is active in the hierarchy.
 */
#include "engine/scene/SceneNode.hpp"

#include <algorithm>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/World.hpp"

namespace pf {

namespace {
using NodeList = std::vector<std::unique_ptr<SceneNode>>;

// Takes the assignment as a function because scene_ is private: the lambda written inside
// SetParent may touch it, this free function may not.
void SetSceneRecursive(SceneNode& node, Scene* scene, void (*assign)(SceneNode&, Scene*)) {
  assign(node, scene);
  for (SceneNode* c : node.Children()) SetSceneRecursive(*c, scene, assign);
}
}  // namespace

SceneNode::SceneNode(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneNode::~SceneNode() {
  // Children go before behaviours so that nothing below outlives what it may point at.
  children_.clear();
  behaviours_.clear();
}

void SceneNode::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->MarkVisualChange();
  world_->RefreshActivation(*this);
}

std::vector<SceneNode*> SceneNode::Children() const {
  std::vector<SceneNode*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

SceneNode* SceneNode::FindChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// With "a/b" the first pass finds child a, the second finds b below it. An empty path gives this
// node, and a part that is not found gives null.
SceneNode* SceneNode::FindPath(std::string_view path) {
  SceneNode* node = this;
  while (!path.empty() && node != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    node = node->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return node;
}

int SceneNode::SiblingIndex() const {
  const NodeList& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneNode::SetSiblingIndex(int index) {
  NodeList& list = parent_ ? parent_->children_ : scene_->roots_;
  const int current = SiblingIndex();
  const int last = static_cast<int>(list.size()) - 1;
  // Out of range indexes go to the nearest end: among three siblings, 10 becomes 2 and -1 becomes
  // 0.
  const int target = std::clamp(index, 0, std::max(last, 0));
  if (target == current) return;
  std::unique_ptr<SceneNode> self = std::move(list[current]);
  list.erase(list.begin() + current);
  // The target counts places after the removal: moving A to 2 in A, B, C leaves B, C and gives B,
  // C, A.
  list.insert(list.begin() + target, std::move(self));
  world_->MarkVisualChange();
}

void SceneNode::SetParent(SceneNode* parent) {
  if (parent == parent_ || parent == this) return;
  for (SceneNode* p = parent; p != nullptr; p = p->parent_)
    if (p == this) return;  // would make a cycle
  NodeList& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& n) { return n.get() == this; });
  // Holds ownership between the two lists; erasing the entry without this would destroy the node
  // being moved.
  std::unique_ptr<SceneNode> self = std::move(*it);
  from.erase(it);
  Scene* targetScene = parent ? parent->scene_ : scene_;
  NodeList& to = parent ? parent->children_ : targetScene->roots_;
  to.push_back(std::move(self));
  parent_ = parent;
  if (targetScene != scene_) {
    // Descendants keep their own scene pointer, so the whole subtree has to be updated.
    SetSceneRecursive(*this, targetScene, [](SceneNode& n, Scene* s) { n.scene_ = s; });
  }
  world_->MarkVisualChange();
  world_->RefreshActivation(*this);
}

void SceneNode::SetLocalPosition(const Vec3& p) {
  if (position_ == p) return;
  position_ = p;
  world_->MarkVisualChange();
}

void SceneNode::SetLocalRotation(const Quat& q) {
  if (rotation_ == q) return;
  rotation_ = q;
  world_->MarkVisualChange();
}

void SceneNode::SetLocalScale(const Vec3& s) {
  if (scale_ == s) return;
  scale_ = s;
  world_->MarkVisualChange();
}

Quat SceneNode::WorldRotation() const {
  Quat q = rotation_;
  // Each ancestor is multiplied on the left, giving root * ... * parent * own.
  for (const SceneNode* p = parent_; p != nullptr; p = p->parent_) q = p->rotation_ * q;
  return q;
}

Behaviour* SceneNode::AddBehaviour(const TypeInfo& type) {
  std::unique_ptr<Behaviour> b = type.Create();
  if (!b) return nullptr;
  b->node_ = this;
  Behaviour* raw = b.get();
  behaviours_.push_back(std::move(b));
  // Told last, when the behaviour knows its node and is already in the list.
  world_->OnBehaviourAdded(*raw);
  return raw;
}

Behaviour* SceneNode::GetBehaviour(const TypeInfo& type) const {
  // Behaviours waiting to be destroyed may still be listed, so they are passed over.
  for (const auto& b : behaviours_)
    if (!b->IsDestroyRequested() && b->Type().IsA(type)) return b.get();
  return nullptr;
}

void SceneNode::CollectInChildren(const TypeInfo& type, bool includeInactive, bool firstOnly,
                                  std::vector<Behaviour*>& out) {
  // Ends the whole branch, since nothing below an inactive node can be active.
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& b : behaviours_) {
    if (!b->IsDestroyRequested() && b->Type().IsA(type)) {
      out.push_back(b.get());
      if (firstOnly) return;
    }
  }
  for (const auto& c : children_) {
    c->CollectInChildren(type, includeInactive, firstOnly, out);
    // With firstOnly, out must be empty on entry, because any element in it counts as a match and
    // stops the search.
    if (firstOnly && !out.empty()) return;
  }
}

}  // namespace pf
