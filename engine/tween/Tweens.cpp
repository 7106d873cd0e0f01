/*
 * Owns the list of top-level cores and moves them once per tween phase of the world it is
 * registered with. New cores wait in fresh_ until the next phase begins, then go to playing_
 * unless they were nested or finished meanwhile. Callbacks may call back into this class, so loops
 * that can trigger them hold their own shared pointers.
 */
#include "engine/tween/Tweens.hpp"

#include <algorithm>
#include <cmath>

#include "engine/tween/SequenceCore.hpp"
#include "engine/tween/ValueTween.hpp"

namespace pf {

using tween_detail::TweenCore;

Tweens& Tweens::Instance() {
  static Tweens instance;
  return instance;
}

Tweens::~Tweens() {
  // OnWorldDestroyed resets world_, so a world that has already gone is not called here.
  if (world_ != nullptr) world_->RemoveSystem(this);
}

void Tweens::Init() { Instance().Attach(); }

bool Tweens::IsInitialised() { return Instance().world_ != nullptr; }

// Runs for every new core, hence the early return. With no current world the core still queues in
// fresh_ and waits there until a later call attaches.
void Tweens::Attach() {
  World* current = World::CurrentOrNull();
  if (current == nullptr || current == world_) return;
  // A world still alive when another becomes current: the newest one plays the tweens.
  if (world_ != nullptr) world_->RemoveSystem(this);
  world_ = current;
  world_->AddSystem(this);
}

void Tweens::Add(std::shared_ptr<TweenCore> core) {
  Attach();
  fresh_.push_back(std::move(core));
}

template <typename T>
Tween Tweens::Make(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T to,
                   float duration) {
  Tweens& self = Instance();
  // A negative, infinite or NaN duration becomes 0; without a delay such a tween sets its end
  // value in its first phase.
  const double d = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0;
  auto core = std::make_shared<tween_detail::ValueTween<T>>(target, std::move(getter), std::move(setter), to, d,
                                                            self.defaultEase_);
  self.Add(core);
  return Tween(std::move(core));
}

Tween Tweens::To(const Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                 float duration) {
  return Make<float>(target, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::To(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                 float duration) {
  return Make<Color>(target, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::To(const Object* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                 float duration) {
  return Make<Vec2>(target, std::move(getter), std::move(setter), to, duration);
}

Sequence Tweens::NewSequence() {
  auto core = std::make_shared<tween_detail::SequenceCore>();
  Instance().Add(core);
  return Sequence(std::move(core));
}

void Tweens::OnTweenPhase(float delta) {
  for (auto& core : fresh_)
    if (!core->IsNested() && !core->IsFinished()) playing_.push_back(std::move(core));
  // Emptied before any callback runs, so whatever a callback makes waits for the next phase.
  fresh_.clear();
  // By index and by copy: callbacks may finish, add (to fresh_) or clear anything.
  for (std::size_t i = 0; i < playing_.size(); ++i) {
    std::shared_ptr<TweenCore> core = playing_[i];
    // A callback earlier in this pass may have finished this core, or put it into a sequence
    // before its first move.
    if (core->IsNested() || core->IsFinished()) continue;
    core->Advance(delta);
  }
  playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                [](const auto& c) { return c->IsNested() || c->IsFinished(); }),
                 playing_.end());
}

int Tweens::Stop(const Object* target, bool all, bool complete) {
  // Collected first because Complete runs callbacks that can change both lists. The result counts
  // the chosen cores: if the first of three kills the third in its callback, 3 is still returned.
  std::vector<std::shared_ptr<TweenCore>> chosen;
  for (auto* list : {&playing_, &fresh_})
    for (const auto& core : *list)
      if (!core->IsNested() && !core->IsFinished() && (all || core->Targets(target))) chosen.push_back(core);
  for (const auto& core : chosen) {
    if (complete)
      core->Complete();
    else
      core->Kill();
  }
  return static_cast<int>(chosen.size());
}

int Tweens::Kill(const Object* target, bool complete) {
  if (target == nullptr) return 0;
  return Instance().Stop(target, false, complete);
}

int Tweens::KillAll(bool complete) { return Instance().Stop(nullptr, true, complete); }

void Tweens::DiscardAll() {
  std::vector<std::shared_ptr<TweenCore>> doomed;
  // Both lists are empty before the first Kill, so a discard from inside a callback also ends the
  // running phase loop at its next size check. The cores must still be killed, since handles may
  // keep them alive.
  doomed.swap(playing_);
  for (auto& core : fresh_) doomed.push_back(std::move(core));
  fresh_.clear();
  for (const auto& core : doomed) core->Kill();
}

void Tweens::Clear() { Instance().DiscardAll(); }

void Tweens::SetDefaultEase(Ease ease) { Instance().defaultEase_ = ease; }

Ease Tweens::DefaultEase() { return Instance().defaultEase_; }

int Tweens::ActiveCount() {
  const Tweens& self = Instance();
  int n = 0;
  for (auto* list : {&self.playing_, &self.fresh_})
    for (const auto& core : *list)
      if (!core->IsNested() && !core->IsFinished()) ++n;
  return n;
}

bool Tweens::IsTweening(const Object* target) {
  if (target == nullptr) return false;
  const Tweens& self = Instance();
  for (auto* list : {&self.playing_, &self.fresh_})
    for (const auto& core : *list)
      if (!core->IsNested() && !core->IsFinished() && core->Targets(target)) return true;
  return false;
}

void Tweens::OnWorldDestroyed() {
  DiscardAll();
  // Attach compares addresses, so a stale pointer could make a new world at the same address look
  // already attached.
  world_ = nullptr;
  defaultEase_ = Ease::OutQuad;
}

}  // namespace pf
