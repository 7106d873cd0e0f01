#pragma once
#include <functional>
#include <vector>

#include "engine/core/EventList.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/TypeInfo.hpp"

namespace pf {

class Behaviour;

// A listener authored in scene data: a method of a behaviour, with a fixed argument or,
// for lists that carry a value (a slider's), that value.
struct PersistentCall {
  Ref<Behaviour> target;
  const MethodInfo* method = nullptr;
  CallArg fixedArg;
  bool passValue = false;
};

// A button's click list or a slider's change list. Listeners authored in the scene are
// kept apart from those added by code: RemoveAllListeners removes only the latter.
// Scene-authored ones run first, then code-added ones in the order they were added.
template <typename... Args>
class ListenerList {
 public:
  SubscriptionId AddListener(std::function<void(Args...)> listener) { return runtime_.Subscribe(std::move(listener)); }
  bool RemoveListener(SubscriptionId id) { return runtime_.Unsubscribe(id); }
  void RemoveAllListeners() { runtime_.Clear(); }
  std::size_t RuntimeCount() const { return runtime_.Count(); }
  std::size_t PersistentCount() const { return persistent_.size(); }
  void AddPersistent(PersistentCall call) { persistent_.push_back(std::move(call)); }

  void Invoke(Args... args) const {
    const std::vector<PersistentCall> calls = persistent_;
    for (const PersistentCall& c : calls) InvokePersistent(c, args...);
    runtime_.Raise(args...);
  }

 private:
  static void InvokePersistent(const PersistentCall& c, Args... args);
  std::vector<PersistentCall> persistent_;
  EventList<Args...> runtime_;
};

namespace detail {
void InvokeCall(const PersistentCall& call, const CallArg& value);
inline CallArg ToCallArg() { return {}; }
inline CallArg ToCallArg(float v) { return v; }
inline CallArg ToCallArg(int v) { return v; }
inline CallArg ToCallArg(bool v) { return v; }
}  // namespace detail

template <typename... Args>
void ListenerList<Args...>::InvokePersistent(const PersistentCall& c, Args... args) {
  detail::InvokeCall(c, c.passValue ? detail::ToCallArg(args...) : c.fixedArg);
}

}  // namespace pf
