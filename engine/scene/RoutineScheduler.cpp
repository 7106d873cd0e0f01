/*
 * Drives routines from start to removal. A start runs the body to its first wait, which BeginWait
 * records in the promise; the frame and end-of-frame steps then resume entries that IsDue accepts.
 * Stopped or finished entries stay listed until Compact runs with no routine active.
 */
#include "engine/scene/RoutineScheduler.hpp"

#include <algorithm>

#include "engine/scene/World.hpp"

namespace pf {

namespace {
// Sums of float deltas drift; a wait counts as over within this margin.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// Called as the routine suspends, so a current World must exist. WaitSeconds(0.5) at game time 10
// sets until to 10.5.
void detail::BeginWait(RoutineWait& wait, WaitKind kind, double seconds, RoutineHandle other) {
  World& world = World::Current();
  wait.kind = kind;
  wait.frame = world.FrameCount();
  wait.until = world.GameTime() + seconds;
  wait.other = other;
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine, std::uint64_t) {
  if (!routine.Valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->handle = RoutineHandle{++lastId_};
  entry->owner = &owner;
  entry->routine = std::move(routine);
  // Copied because Compact may free the entry: a body that never waits is finished already, yet
  // its caller still gets a non-empty handle.
  const RoutineHandle handle = entry->handle;
  entries_.push_back(std::move(entry));
  ResumeEntry(entries_.size() - 1);
  Compact();
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e->handle == handle) e->stopped = true;
  Compact();
}

void RoutineScheduler::StopAllOf(const Behaviour& owner) {
  for (auto& e : entries_)
    if (e->owner == &owner) e->stopped = true;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (const auto& e : entries_)
    if (e->handle == handle) return !e->stopped && !e->routine.Done();
  return false;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const auto& e) { return !e->stopped && !e->routine.Done(); }));
}

bool RoutineScheduler::IsDue(const Entry& e, std::uint64_t frame, double gameTime, bool endOfFrame) const {
  if (e.stopped || e.routine.Done()) return false;
  const RoutineWait& w = e.routine.Wait();
  // An end-of-frame wait may end in the frame it began; the other kinds need a later frame.
  if (endOfFrame) return w.kind == WaitKind::EndOfFrame && frame >= w.frame;
  if (frame <= w.frame) return false;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return gameTime + kTimeEpsilon >= w.until;
    case WaitKind::EndOfFrame:
      return false;
    case WaitKind::Routine:
      // An empty handle counts as not running, so waiting for it ends in the next frame.
      return !IsRunning(w.other);
  }
  return false;
}

void RoutineScheduler::ResumeEntry(std::size_t index) {
  ++running_;
  // Entries are heap-allocated, so this pointer survives routines started meanwhile.
  Entry* e = entries_[index].get();
  e->routine.Resume();
  --running_;
}

void RoutineScheduler::RunDue(std::uint64_t frame, double gameTime) {
  // Routines started during this pass are appended past count and have already run their first
  // step, so they are left for a later pass.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i)
    if (IsDue(*entries_[i], frame, gameTime, false)) ResumeEntry(i);
  Compact();
}

void RoutineScheduler::RunEndOfFrame(std::uint64_t frame) {
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i)
    if (IsDue(*entries_[i], frame, 0.0, true)) ResumeEntry(i);
  Compact();
}

void RoutineScheduler::Compact() {
  if (running_ > 0) return;
  // Destroying a frame runs destructors of its locals, which may stop further routines;
  // take the finished entries out first so that re-entry sees a consistent list.
  std::vector<std::unique_ptr<Entry>> finished;
  auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const auto& e) { return !e->stopped && !e->routine.Done(); });
  for (auto it = keep; it != entries_.end(); ++it) finished.push_back(std::move(*it));
  entries_.erase(keep, entries_.end());
  // Keeps running_ above zero so that a Compact called from those destructors returns at once.
  // Routines they stop are removed by a later Compact.
  ++running_;
  finished.clear();
  --running_;
}

}  // namespace pf
