#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Hook.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/RoutineScheduler.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneNode.hpp"

namespace pf {

// A part of the engine that takes its turn in the frame (pointer input, tweens, drawing).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void OnInputPhase() {}
  virtual void OnTweenPhase(float /*delta*/) {}
  virtual void OnDrawPhase() {}
  // A node is about to be destroyed; drop anything that points into it.
  virtual void OnNodeDestroyed(SceneNode&) {}
  // Last step of the frame, after deferred destruction: a pending scene load.
  virtual void OnFrameEnd() {}
  // The world is going away (its nodes are already gone). A system that outlives it forgets
  // it here and must not call it again.
  virtual void OnWorldDestroyed() {}
};

// The scene host: the loaded scenes, the frame loop, game time, routines, the per-type
// registry and every hook dispatch. One World is current at a time.
class World {
 public:
  static constexpr float kMaxDelta = 1.0f / 3.0f;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  // --- scenes and nodes -----------------------------------------------------------
  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }
  // Replaces the active scene with an empty one under this name (the loader fills it).
  // Unloads the active scene: its nodes are destroyed now, their hooks run.
  void UnloadActiveScene();

  // A new active node as the last child of parent, or a root of the active scene.
  SceneNode* CreateNode(std::string name, SceneNode* parent = nullptr);
  // Destruction happens at the end of the frame (or after the delay, in game time).
  void Destroy(SceneNode* node, float delaySeconds = 0.0f);
  void Destroy(Behaviour* behaviour, float delaySeconds = 0.0f);
  // Moves a node (made a root first) into the persistent scene.
  void PersistAcrossScenes(SceneNode* node);
  // Root nodes of the loaded scenes: the active scene's, then the persistent ones.
  std::vector<SceneNode*> Roots() const;
  SceneNode* FindPath(std::string_view path) const;

  // --- behaviours by type ----------------------------------------------------------
  // Behaviours of the type (or a subclass) whose node is active in a loaded scene, in
  // creation order. A registry lookup: cost follows the number of that type, not nodes.
  template <typename T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Behaviour* b : byType_.size() > static_cast<std::size_t>(T::StaticType().Index())
                            ? byType_[T::StaticType().Index()]
                            : empty_)
      if (includeInactive || b->Node().ActiveInHierarchy()) out.push_back(static_cast<T*>(b));
    return out;
  }
  template <typename T>
  T* FindFirst() const {
    const int index = T::StaticType().Index();
    if (byType_.size() <= static_cast<std::size_t>(index)) return nullptr;
    for (Behaviour* b : byType_[index])
      if (b->Node().ActiveInHierarchy()) return static_cast<T*>(b);
    return nullptr;
  }

  // --- time and frames -------------------------------------------------------------
  // One frame, in the engine's order; the platform has fed input before calling.
  void Frame(float rawDelta);
  float DeltaTime() const { return delta_; }
  double GameTime() const { return gameTime_; }
  std::uint64_t FrameCount() const { return frame_; }
  // While paused or unfocused, frames still run but game time stands still.
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  bool IsPaused() const { return paused_; }
  bool IsFocused() const { return focused_; }
  void NotifyQuit();

  RoutineScheduler& Routines() { return routines_; }

  // --- hooks -------------------------------------------------------------------------
  void Dispatch(Behaviour& b, Hook hook, const PointerEvent* pointer = nullptr);

  // --- systems and drawing -----------------------------------------------------------
  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);
  // Anything visible changed; the window presents a new frame only after this.
  void MarkVisualChange() { ++visualVersion_; }
  std::uint64_t VisualVersion() const { return visualVersion_; }

  // --- internal, used by the scene builder, SceneNode and Behaviour ---------------------
  // A node built from data: no hooks run until its subtree is complete and activated.
  SceneNode* BuildNode(std::string name, SceneNode* parent, Scene& scene, bool activeSelf);
  // Frees a subtree whose build failed; it never ran a hook.
  void DiscardUnbuilt(SceneNode* node);
  void SetBuiltActive(SceneNode& node, bool active) { node.activeSelf_ = active; }
  std::unique_ptr<Scene> NewDetachedScene(std::string name, int buildIndex);
  // Unloads the active scene and makes the built one active and live. Returns the old one's
  // name and build index for the unloaded notification.
  void ReplaceActiveScene(std::unique_ptr<Scene> scene);
  void OnBehaviourAdded(Behaviour& b);
  void RefreshActivation(SceneNode& node);
  void OnBehaviourEnabledChanged(Behaviour& b);

 private:
  void Activate(SceneNode& node);
  void Deactivate(SceneNode& node, bool becauseDestroyed);
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);
  void RunStarts();
  void RunUpdates();
  void RunDestructions();
  void DestroyNow(SceneNode& node);
  void DestroyBehaviourNow(Behaviour& b);
  void Unregister(Behaviour& b);
  void ForgetDestroyed(SceneNode& node);

  struct Delayed {
    double when;
    Ref<SceneNode> node;
    Ref<Behaviour> behaviour;
  };

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::vector<Behaviour*>> byType_;
  std::vector<Behaviour*> empty_;
  std::vector<Behaviour*> updateList_;
  std::vector<Behaviour*> updateSnapshot_;
  bool updateListDirty_ = false;
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<SceneNode>> destroyNodes_;
  std::vector<Ref<Behaviour>> destroyBehaviours_;
  std::vector<Delayed> delayed_;
  std::vector<FrameSystem*> systems_;
  std::vector<FrameSystem*> systemsSnapshot_;
  RoutineScheduler routines_;
  std::uint64_t creationSeq_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t visualVersion_ = 1;
  double gameTime_ = 0.0;
  float delta_ = 0.0f;
  bool paused_ = false;
  bool focused_ = true;
  World* previous_ = nullptr;
};

}  // namespace pf
