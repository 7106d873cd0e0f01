#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Object.hpp"
#include "engine/scene/PointerEvent.hpp"
#include "engine/scene/Routine.hpp"
#include "engine/scene/TypeInfo.hpp"

namespace pf {

class SceneNode;
template <typename T>
class TypeBuilder;

// Put at the top of every behaviour class. The class then defines its scene-configured
// fields in its .cpp with PF_DEFINE_BEHAVIOUR (see TypeBuilder.hpp).
#define PF_BEHAVIOUR(Class, BaseClass)                                             \
 public:                                                                           \
  using Base = BaseClass;                                                          \
  static const ::pf::TypeInfo& StaticType();                                       \
  const ::pf::TypeInfo& Type() const override { return StaticType(); }            \
  static void Describe(::pf::TypeBuilder<Class>& type);                            \
                                                                                   \
 private:

// Base of every game and engine component attached to a scene node. Hooks are only ever
// called by World::Dispatch; a behaviour overrides the ones it needs.
class Behaviour : public Object {
 public:
  static const TypeInfo& StaticType();
  virtual const TypeInfo& Type() const { return StaticType(); }

  SceneNode& Node() const { return *node_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on a node that is active in the hierarchy of a loaded scene.
  bool IsActiveAndEnabled() const { return enabledCalled_; }

  template <typename T>
  T* GetBehaviour() const;

  // Starts a routine owned by this behaviour; its body runs at once up to its first wait.
  // Refused (returns an empty handle) while the behaviour is not active and enabled.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  Behaviour() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerLeave(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}

 private:
  friend class World;
  friend class SceneNode;
  SceneNode* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;        // OnCreate has run
  bool enabledCalled_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  std::uint64_t creationSeq_ = 0;
};

}  // namespace pf

#include "engine/scene/SceneNode.hpp"

namespace pf {
template <typename T>
T* Behaviour::GetBehaviour() const {
  return node_->GetBehaviour<T>();
}
}  // namespace pf
