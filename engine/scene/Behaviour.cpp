/*
 * Passes enabling and routine calls on to the world that owns the node.
 */
#include "engine/scene/Behaviour.hpp"

#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"

namespace pf {

const TypeInfo& Behaviour::StaticType() {
  static TypeInfo& info = TypeRegistry::Add("Behaviour", nullptr);
  return info;
}

// The flag changes before the world is told, so the world sees the new state.
void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  node_->OwnerWorld().OnBehaviourEnabledChanged(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  World& world = node_->OwnerWorld();
  // An empty handle means nothing was started; StopRoutine ignores such a handle.
  if (!node_->ActiveInHierarchy() || IsDestroyRequested()) return {};
  return world.Routines().Start(*this, std::move(routine), world.FrameCount());
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (handle) node_->OwnerWorld().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() { node_->OwnerWorld().Routines().StopAllOf(*this); }

}  // namespace pf
