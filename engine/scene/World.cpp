/*
 * Hosts the scene graph and takes behaviours through create, enable, start, update, disable and
 * destroy. RefreshActivation compares the state a node should have with its stored flag and calls
 * Activate or Deactivate, which run hooks and feed the start queue and update list that Frame
 * works through. Destroy only queues an object, and Frame frees it after drawing, while unloading
 * a scene frees its nodes at once. Hooks can call back into the world, so state flags are set
 * before a hook runs and the frame's lists are copied or swapped before they are walked.
 */
#include "engine/scene/World.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace pf {

namespace {
World* g_current = nullptr;

// Removes every equal entry and keeps the order of the rest; a missing value changes nothing.
template <typename T>
void EraseValue(std::vector<T>& v, const T& value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}
}  // namespace

// Takes over as the current world and remembers the one before. The destructor puts that one back,
// so nested worlds must be destroyed in reverse order of creation.
World::World()
    : active_(std::make_unique<Scene>("", -1, false)),
      persistent_(std::make_unique<Scene>("PersistAcrossScenes", -1, true)),
      previous_(g_current) {
  g_current = this;
}

World::~World() {
  // Tear down without hooks into half-destroyed state: persistent first is not needed,
  // both scenes go, with their behaviours unregistered as they are freed.
  for (Scene* scene : {active_.get(), persistent_.get()}) {
    // Disable and Destroy hooks still run here, and g_current still points to this world, so they
    // can call World::Current().
    for (SceneNode* root : scene->Roots()) DestroyNow(*root);
  }
  routines_ = RoutineScheduler();
  // Walks a copy, because a system may call RemoveSystem from this callback.
  for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->OnWorldDestroyed();
  systems_.clear();
  g_current = previous_;
}

// Needs a living World; code that may run without one must call CurrentOrNull and test the result.
World& World::Current() { return *g_current; }
World* World::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------------------------
// Scenes and nodes

std::unique_ptr<Scene> World::NewDetachedScene(std::string name, int buildIndex) {
  auto scene = std::make_unique<Scene>(std::move(name), buildIndex, false);
  // RefreshActivation treats the roots of a scene that is not live as inactive, so no hooks run
  // while the scene is being filled.
  scene->live_ = false;
  return scene;
}

void World::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
  // The old scene is emptied while active_ still holds it, so its hooks see their own scene as the
  // active one. The new scene must be live before the refresh below, or its roots would stay
  // inactive.
  UnloadActiveScene();
  active_ = std::move(scene);
  active_->live_ = true;
  for (SceneNode* root : active_->Roots()) RefreshActivation(*root);
  MarkVisualChange();
}

SceneNode* World::BuildNode(std::string name, SceneNode* parent, Scene& scene, bool activeSelf) {
  std::unique_ptr<SceneNode> node(new SceneNode(*this, std::move(name)));
  SceneNode* raw = node.get();
  raw->activeSelf_ = activeSelf;
  // The parent's scene wins over the argument, which keeps a subtree within one scene. Activation
  // is left out on purpose: the caller refreshes the top node once the subtree is complete.
  raw->scene_ = parent ? parent->scene_ : &scene;
  raw->parent_ = parent;
  if (parent != nullptr)
    parent->children_.push_back(std::move(node));
  else
    scene.roots_.push_back(std::move(node));
  return raw;
}

void World::DiscardUnbuilt(SceneNode* node) {
  if (node != nullptr) DestroyNow(*node);
}

void World::UnloadActiveScene() {
  for (SceneNode* root : active_->Roots()) DestroyNow(*root);
  MarkVisualChange();
}

SceneNode* World::CreateNode(std::string name, SceneNode* parent) {
  std::unique_ptr<SceneNode> node(new SceneNode(*this, std::move(name)));
  SceneNode* raw = node.get();
  if (parent != nullptr) {
    raw->parent_ = parent;
    raw->scene_ = parent->scene_;
    parent->children_.push_back(std::move(node));
  } else {
    raw->scene_ = active_.get();
    active_->roots_.push_back(std::move(node));
  }
  // The node has no behaviours yet; those added later get their Create hook from OnBehaviourAdded.
  RefreshActivation(*raw);
  MarkVisualChange();
  return raw;
}

void World::Destroy(SceneNode* node, float delaySeconds) {
  if (node == nullptr) return;
  // A delayed request leaves destroyRequested_ unset, so the node behaves normally until it is
  // due. With a delay of 0.5 at game time 2.0 it is due at 2.5, however long a pause lasts in
  // between.
  if (delaySeconds > 0.0f) {
    delayed_.push_back({gameTime_ + delaySeconds, Ref<SceneNode>(node), {}});
    return;
  }
  if (node->destroyRequested_) return;
  // The flag lets a node be queued only once, however often its destruction is requested.
  node->destroyRequested_ = true;
  destroyNodes_.push_back(Ref<SceneNode>(node));
}

void World::Destroy(Behaviour* behaviour, float delaySeconds) {
  if (behaviour == nullptr) return;
  if (delaySeconds > 0.0f) {
    delayed_.push_back({gameTime_ + delaySeconds, {}, Ref<Behaviour>(behaviour)});
    return;
  }
  if (behaviour->destroyRequested_) return;
  behaviour->destroyRequested_ = true;
  destroyBehaviours_.push_back(Ref<Behaviour>(behaviour));
}

void World::PersistAcrossScenes(SceneNode* node) {
  if (node == nullptr) return;
  if (node->parent_ != nullptr) node->SetParent(nullptr);
  Scene* from = node->scene_;
  if (from == persistent_.get()) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [node](const auto& n) { return n.get() == node; });
  if (it == from->roots_.end()) return;
  // Only the owning pointer moves, so the node keeps its address.
  persistent_->roots_.push_back(std::move(*it));
  from->roots_.erase(it);
  // Each node stores its own scene pointer, so the whole subtree has to be updated.
  std::vector<SceneNode*> stack{node};
  while (!stack.empty()) {
    SceneNode* n = stack.back();
    stack.pop_back();
    n->scene_ = persistent_.get();
    for (const auto& c : n->children_) stack.push_back(c.get());
  }
  // A node marked while its scene was still being built goes live with the persistent scene.
  RefreshActivation(*node);
}

std::vector<SceneNode*> World::Roots() const {
  std::vector<SceneNode*> out = active_->Roots();
  for (SceneNode* r : persistent_->Roots()) out.push_back(r);
  return out;
}

// For "Menu/Panel/Title" the head is "Menu" and the rest "Panel/Title". Roots may share a name, so
// the search goes on to the next match when one lacks the rest of the path.
SceneNode* World::FindPath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (SceneNode* root : Roots()) {
    if (root->Name() != head) continue;
    if (SceneNode* found = root->FindPath(rest)) return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------
// Activation and the lifecycle

void World::OnBehaviourAdded(Behaviour& b) {
  b.creationSeq_ = ++creationSeq_;
  if (byType_.size() < static_cast<std::size_t>(TypeRegistry::Count())) byType_.resize(TypeRegistry::Count());
  // Listed under its own type and each base, so FindAll on a base also finds subclasses. Appending
  // keeps each list in creation order. This happens for inactive nodes too, whose Create hook
  // waits for Activate.
  for (const TypeInfo* t = &b.Type(); t != nullptr; t = t->Base()) byType_[t->Index()].push_back(&b);
  SceneNode& node = b.Node();
  if (node.ActiveInHierarchy()) {
    b.created_ = true;
    Dispatch(b, Hook::Create);
    if (b.enabled_ && node.ActiveInHierarchy() && !b.IsDestroyRequested()) EnableBehaviour(b);
  }
}

void World::RefreshActivation(SceneNode& node) {
  const bool parentActive = node.parent_ ? node.parent_->activeInHierarchy_ : (node.scene_ && node.scene_->live_);
  const bool should = node.activeSelf_ && parentActive;
  // Nothing to do when the state already matches, so repeated calls run no hooks.
  if (should == node.activeInHierarchy_) return;
  if (should)
    Activate(node);
  else
    Deactivate(node, false);
}

void World::Activate(SceneNode& node) {
  node.activeInHierarchy_ = true;
  // Indexes, not iterators: a hook may add behaviours or children while we walk.
  for (std::size_t i = 0; i < node.behaviours_.size() && node.activeInHierarchy_; ++i) {
    Behaviour& b = *node.behaviours_[i];
    if (b.IsDestroyRequested()) continue;
    if (!b.created_) {
      // Set before the hook, so that if OnCreate switches the node off and on again, the nested
      // Activate does not create this behaviour twice.
      b.created_ = true;
      Dispatch(b, Hook::Create);
    }
    if (b.enabled_ && !b.enabledCalled_ && node.activeInHierarchy_ && !b.IsDestroyRequested()) EnableBehaviour(b);
  }
  // Children follow the node's own behaviours, so a parent's Create and Enable hooks run before
  // theirs. The flag is tested again for each child because a hook may have switched this node
  // off.
  for (SceneNode* child : node.Children()) {
    if (!node.activeInHierarchy_) break;
    if (child->activeSelf_ && !child->activeInHierarchy_) Activate(*child);
  }
}

// Leaves activeSelf_ alone, so children that were on come back when the node is activated again.
// Routines are stopped even for disabled behaviours, and before the Disable hook.
void World::Deactivate(SceneNode& node, bool becauseDestroyed) {
  node.activeInHierarchy_ = false;
  for (std::size_t i = 0; i < node.behaviours_.size(); ++i) {
    Behaviour& b = *node.behaviours_[i];
    routines_.StopAllOf(b);
    if (b.enabledCalled_) DisableBehaviour(b);
  }
  for (SceneNode* child : node.Children())
    if (child->activeInHierarchy_) Deactivate(*child, becauseDestroyed);
}

void World::OnBehaviourEnabledChanged(Behaviour& b) {
  if (!b.Node().ActiveInHierarchy()) return;
  // enabled_ is what was asked for and enabledCalled_ is whether the Enable hook has run; a hook
  // is due only when they differ. A behaviour disabled since it was added may still need its
  // Create hook first.
  if (b.enabled_ && !b.enabledCalled_) {
    if (!b.created_) {
      b.created_ = true;
      Dispatch(b, Hook::Create);
    }
    if (b.enabled_ && !b.enabledCalled_) EnableBehaviour(b);
  } else if (!b.enabled_ && b.enabledCalled_) {
    DisableBehaviour(b);
  }
  MarkVisualChange();
}

void World::EnableBehaviour(Behaviour& b) {
  // Set before the hook, so that an OnEnable that disables its own behaviour is matched by a
  // Disable hook.
  b.enabledCalled_ = true;
  updateList_.push_back(&b);
  updateListDirty_ = true;
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    startQueue_.push_back(Ref<Behaviour>(&b));
  }
  Dispatch(b, Hook::Enable);
}

void World::DisableBehaviour(Behaviour& b) {
  b.enabledCalled_ = false;
  // Erasing keeps the remaining order, so only additions mark the list for sorting.
  EraseValue(updateList_, &b);
  Dispatch(b, Hook::Disable);
}

void World::Dispatch(Behaviour& b, Hook hook, const PointerEvent* pointer) {
  static const PointerEvent kNoPointer{};
  const PointerEvent& p = pointer ? *pointer : kNoPointer;
  switch (hook) {
    case Hook::Create: b.OnCreate(); break;
    case Hook::Enable: b.OnEnable(); break;
    case Hook::Start: b.OnStart(); break;
    case Hook::Update: b.OnUpdate(); break;
    case Hook::Disable: b.OnDisable(); break;
    case Hook::Destroy: b.OnDestroy(); break;
    // Reads the stored state, so SetPaused and SetFocused must assign it before they broadcast.
    case Hook::ApplicationPause: b.OnApplicationPause(paused_); break;
    case Hook::ApplicationFocus: b.OnApplicationFocus(focused_); break;
    case Hook::ApplicationQuit: b.OnApplicationQuit(); break;
    case Hook::PointerEnter: b.OnPointerEnter(p); break;
    case Hook::PointerLeave: b.OnPointerLeave(p); break;
    case Hook::PointerDown: b.OnPointerDown(p); break;
    case Hook::PointerUp: b.OnPointerUp(p); break;
    case Hook::PointerClick: b.OnPointerClick(p); break;
    case Hook::Drag: b.OnDrag(p); break;
  }
}

// ---------------------------------------------------------------------------------
// The frame

void World::Frame(float rawDelta) {
  // A stall of 2 seconds counts as a third of a second, so game time never leaps; a negative delta
  // counts as 0.
  float delta = std::clamp(rawDelta, 0.0f, kMaxDelta);
  if (paused_ || !focused_) delta = 0.0f;
  delta_ = delta;
  ++frame_;
  gameTime_ += delta;

  // A system may come or go during a phase; the reused snapshot keeps the walk safe
  // without allocating every frame.
  systemsSnapshot_.assign(systems_.begin(), systems_.end());
  for (FrameSystem* s : systemsSnapshot_) s->OnInputPhase();
  RunStarts();
  RunUpdates();
  routines_.RunDue(frame_, gameTime_);
  systemsSnapshot_.assign(systems_.begin(), systems_.end());
  for (FrameSystem* s : systemsSnapshot_) s->OnTweenPhase(delta);
  systemsSnapshot_.assign(systems_.begin(), systems_.end());
  for (FrameSystem* s : systemsSnapshot_) s->OnDrawPhase();
  // End-of-frame routines run after drawing but before destruction, so objects queued this frame
  // still exist for them.
  routines_.RunEndOfFrame(frame_);
  RunDestructions();
  systemsSnapshot_.assign(systems_.begin(), systems_.end());
  for (FrameSystem* s : systemsSnapshot_) s->OnFrameEnd();
}

void World::RunStarts() {
  // Loops until the queue is empty, so a behaviour enabled by another's OnStart also starts in
  // this frame, ahead of its first update.
  while (!startQueue_.empty()) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(startQueue_);
    for (const Ref<Behaviour>& ref : batch) {
      Behaviour* b = ref.Get();
      if (b == nullptr) continue;
      // Cleared before the checks, so a behaviour skipped because it is disabled can be queued
      // again when it is next enabled.
      b->startQueued_ = false;
      if (b->started_ || !b->enabledCalled_ || b->IsDestroyRequested()) continue;
      b->started_ = true;
      Dispatch(*b, Hook::Start);
    }
  }
}

void World::RunUpdates() {
  if (updateListDirty_) {
    // Sorts by execution order, then by age: orders 10, 0, 0 with sequence numbers 1, 3, 2 run as
    // 2, 3, 1.
    std::stable_sort(updateList_.begin(), updateList_.end(), [](const Behaviour* a, const Behaviour* b) {
      const int oa = a->Type().ExecutionOrder(), ob = b->Type().ExecutionOrder();
      return oa != ob ? oa < ob : a->creationSeq_ < b->creationSeq_;
    });
    updateListDirty_ = false;
  }
  // A snapshot: behaviours enabled during this step wait for their first frame, and
  // destruction is deferred, so every pointer stays valid while we walk.
  updateSnapshot_.assign(updateList_.begin(), updateList_.end());
  // The flags are read at each step, so a behaviour disabled by an earlier one's update is
  // skipped.
  for (Behaviour* b : updateSnapshot_)
    if (b->enabledCalled_ && b->started_) Dispatch(*b, Hook::Update);
}

void World::RunDestructions() {
  if (!delayed_.empty()) {
    std::vector<Delayed> keep;
    for (Delayed& d : delayed_) {
      // The small tolerance keeps rounding in the summed game time from putting a due object off
      // by a frame.
      if (d.when > gameTime_ + 1e-6) {
        keep.push_back(d);
        continue;
      }
      // Called without a delay, so this adds to the queues emptied below and not to delayed_,
      // which is being walked.
      if (SceneNode* n = d.node.Get()) Destroy(n);
      if (Behaviour* b = d.behaviour.Get()) Destroy(b);
    }
    delayed_.swap(keep);
  }
  // A hook run here may request more destruction; keep going until none is left.
  while (!destroyNodes_.empty() || !destroyBehaviours_.empty()) {
    std::vector<Ref<Behaviour>> behaviours;
    // Swapped out first, because hooks may add to the queue during the walk.
    behaviours.swap(destroyBehaviours_);
    for (const Ref<Behaviour>& ref : behaviours)
      if (Behaviour* b = ref.Get()) DestroyBehaviourNow(*b);
    std::vector<Ref<SceneNode>> nodes;
    nodes.swap(destroyNodes_);
    for (const Ref<SceneNode>& ref : nodes)
      if (SceneNode* n = ref.Get()) DestroyNow(*n);
  }
}

// The hooks run while the behaviour is still registered and owned by its node. The erase frees it,
// so b must not be used after that. One that was never created gets no Destroy hook.
void World::DestroyBehaviourNow(Behaviour& b) {
  routines_.StopAllOf(b);
  if (b.enabledCalled_) DisableBehaviour(b);
  if (b.created_) Dispatch(b, Hook::Destroy);
  Unregister(b);
  auto& list = b.node_->behaviours_;
  auto it = std::find_if(list.begin(), list.end(), [&b](const auto& p) { return p.get() == &b; });
  if (it != list.end()) list.erase(it);
  MarkVisualChange();
}

void World::DestroyNow(SceneNode& node) {
  // A Disable hook may lead to this node being freed; the reference shows that after Deactivate,
  // where touching node would be invalid.
  Ref<SceneNode> self(&node);
  node.destroyRequested_ = true;
  if (node.activeInHierarchy_) Deactivate(node, true);
  if (!self) return;
  // Destroy hooks for the whole subtree, parents before children, then free it in one go.
  std::vector<SceneNode*> order{&node};
  // The list grows as it is walked, level by level: A with children B and C, and D under B, gives
  // A, B, C, D.
  for (std::size_t i = 0; i < order.size(); ++i)
    for (const auto& c : order[i]->children_) order.push_back(c.get());
  for (SceneNode* n : order) {
    n->destroyRequested_ = true;
    for (std::size_t i = 0; i < n->behaviours_.size(); ++i) {
      Behaviour& b = *n->behaviours_[i];
      b.destroyRequested_ = true;
      routines_.StopAllOf(b);
      if (b.created_) {
        // Cleared before the call, so a nested destruction does not run the Destroy hook a second
        // time.
        b.created_ = false;
        Dispatch(b, Hook::Destroy);
      }
    }
  }
  // A second pass, after all Destroy hooks, so systems and the type lists drop their pointers
  // while the whole subtree is still in memory.
  for (SceneNode* n : order) {
    for (FrameSystem* s : systems_) s->OnNodeDestroyed(*n);
    for (const auto& b : n->behaviours_) Unregister(*b);
  }
  auto& list = node.parent_ ? node.parent_->children_ : node.scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&node](const auto& p) { return p.get() == &node; });
  if (it != list.end()) {
    // Taken out of the list before it is freed, so the list holds no half-destroyed node while
    // destructors run.
    std::unique_ptr<SceneNode> doomed = std::move(*it);
    list.erase(it);
  }
  MarkVisualChange();
}

void World::Unregister(Behaviour& b) {
  for (const TypeInfo* t = &b.Type(); t != nullptr; t = t->Base())
    if (static_cast<std::size_t>(t->Index()) < byType_.size()) EraseValue(byType_[t->Index()], &b);
  EraseValue(updateList_, &b);
}

// ---------------------------------------------------------------------------------
// Application state

namespace {
void Broadcast(World& world, Hook hook) {
  // Gathers targets before calling any, because a hook may change the tree; each is checked again
  // just before its turn.
  std::vector<Ref<Behaviour>> targets;
  for (SceneNode* root : world.Roots()) {
    std::vector<Behaviour*> found;
    root->CollectInChildren(Behaviour::StaticType(), false, false, found);
    for (Behaviour* b : found) targets.emplace_back(b);
  }
  for (const Ref<Behaviour>& ref : targets)
    if (Behaviour* b = ref.Get(); b && b->IsActiveAndEnabled()) world.Dispatch(*b, hook);
}
}  // namespace

void World::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  Broadcast(*this, Hook::ApplicationPause);
}

void World::SetFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  Broadcast(*this, Hook::ApplicationFocus);
}

void World::NotifyQuit() { Broadcast(*this, Hook::ApplicationQuit); }

void World::AddSystem(FrameSystem* system) { systems_.push_back(system); }

void World::RemoveSystem(FrameSystem* system) { EraseValue(systems_, system); }

}  // namespace pf
