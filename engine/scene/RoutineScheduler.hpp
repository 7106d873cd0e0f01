#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Routine.hpp"

namespace pf {

class Behaviour;

// Holds every running routine in start order. Stopping only marks a routine; its frame is
// destroyed when no routine is running, so a routine may stop itself or its owner safely.
class RoutineScheduler {
 public:
  RoutineHandle Start(Behaviour& owner, Routine routine, std::uint64_t frame);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Behaviour& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  // Resumes the routines whose wait is over: the frame step, or the end-of-frame step.
  void RunDue(std::uint64_t frame, double gameTime);
  void RunEndOfFrame(std::uint64_t frame);

 private:
  struct Entry {
    RoutineHandle handle;
    const Behaviour* owner;
    Routine routine;
    bool stopped = false;
  };
  void ResumeEntry(std::size_t index);
  bool IsDue(const Entry& e, std::uint64_t frame, double gameTime, bool endOfFrame) const;
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t lastId_ = 0;
  int running_ = 0;
};

}  // namespace pf
