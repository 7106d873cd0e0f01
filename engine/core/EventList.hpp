#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pf {

using SubscriptionId = std::uint64_t;

// A list of handlers called in subscription order. Raising works on a snapshot, so a
// handler may subscribe or unsubscribe (itself or others) while the event is raised; a
// handler removed during a raise is not called afterwards in that raise.
template <typename... Args>
class EventList {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriptionId Subscribe(Handler handler) {
    const SubscriptionId id = ++lastId_;
    entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return id;
  }

  // Returns false when the id was not subscribed (already removed or never added).
  bool Unsubscribe(SubscriptionId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->id == id) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }

  void Raise(Args... args) const {
    if (entries_.empty()) return;
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (IsSubscribed(e.id)) (*e.handler)(args...);
    }
  }

  bool IsSubscribed(SubscriptionId id) const {
    for (const Entry& e : entries_)
      if (e.id == id) return true;
    return false;
  }
  std::size_t Count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    SubscriptionId id;
    std::shared_ptr<Handler> handler;
  };
  std::vector<Entry> entries_;
  SubscriptionId lastId_ = 0;
};

}  // namespace pf
