#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Quat.hpp"
#include "engine/core/Vec3.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/TypeInfo.hpp"

namespace pf {

class Behaviour;
class Scene;

// A scene object: a named node in a tree, with its own active flag, a local transform and
// the behaviours attached to it. Nodes are created and destroyed through World.
class SceneNode final : public Object {
 public:
  ~SceneNode() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself and every ancestor active, in a scene that has finished loading.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  SceneNode* Parent() const { return parent_; }
  Scene* OwnerScene() const { return scene_; }
  std::size_t ChildCount() const { return children_.size(); }
  SceneNode* Child(std::size_t index) const { return children_[index].get(); }
  // A copy of the child list, safe to walk while hooks change the tree.
  std::vector<SceneNode*> Children() const;
  SceneNode* FindChild(std::string_view name) const;
  // Names joined by '/', relative to this node.
  SceneNode* FindPath(std::string_view path);

  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // Moves the node under another parent (nullptr: a root of its scene), as the last child.
  void SetParent(SceneNode* parent);

  const Vec3& LocalPosition() const { return position_; }
  void SetLocalPosition(const Vec3& p);
  const Quat& LocalRotation() const { return rotation_; }
  void SetLocalRotation(const Quat& q);
  const Vec3& LocalScale() const { return scale_; }
  void SetLocalScale(const Vec3& s);
  Quat WorldRotation() const;

  // Behaviours on this node, in the order they were added.
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }
  Behaviour* AddBehaviour(const TypeInfo& type);
  template <typename T>
  T* AddBehaviour() {
    return static_cast<T*>(AddBehaviour(T::StaticType()));
  }
  Behaviour* GetBehaviour(const TypeInfo& type) const;
  template <typename T>
  T* GetBehaviour() const {
    return static_cast<T*>(GetBehaviour(T::StaticType()));
  }
  // This node first, then its descendants depth-first in sibling order.
  template <typename T>
  T* GetBehaviourInChildren(bool includeInactive = false) {
    std::vector<Behaviour*> found;
    CollectInChildren(T::StaticType(), includeInactive, true, found);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  }
  template <typename T>
  std::vector<T*> GetBehavioursInChildren(bool includeInactive = false) {
    std::vector<Behaviour*> found;
    CollectInChildren(T::StaticType(), includeInactive, false, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Behaviour* b : found) out.push_back(static_cast<T*>(b));
    return out;
  }
  void CollectInChildren(const TypeInfo& type, bool includeInactive, bool firstOnly,
                         std::vector<Behaviour*>& out);

  World& OwnerWorld() const { return *world_; }

 private:
  friend class World;
  friend class Scene;
  SceneNode(World& world, std::string name);

  World* world_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  SceneNode* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<SceneNode>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  Vec3 position_;
  Quat rotation_;
  Vec3 scale_ = Vec3::One();
};

}  // namespace pf
