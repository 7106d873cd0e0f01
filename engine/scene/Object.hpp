#pragma once
#include <cstdint>
#include <memory>

namespace pf {

class World;

// Base of everything that lives in a scene and can be destroyed: nodes and behaviours.
// Identity is a process-unique integer; liveness is a token that weak references watch.
class Object {
 public:
  using Id = std::int64_t;

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  Id InstanceId() const { return id_; }
  // True once destruction has been requested; the object still exists until the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }
  std::weak_ptr<const void> LifeToken() const { return token_; }

 protected:
  Object();

 private:
  friend class World;
  Id id_;
  bool destroyRequested_ = false;
  std::shared_ptr<const void> token_;
};

}  // namespace pf
