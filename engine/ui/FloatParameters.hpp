#pragma once
#include <map>
#include <string>
#include <string_view>

namespace pf {

// Named float values, as a material or an animator holds them. Reading a name never set
// gives 0. Shared by MaterialRenderer and Animator.
class FloatParameters {
 public:
  float Get(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.0f : it->second;
  }
  // True when the value changed.
  bool Set(std::string_view name, float value) {
    auto it = values_.find(name);
    if (it != values_.end() && it->second == value) return false;
    values_[std::string(name)] = value;
    return true;
  }
  bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }

 private:
  std::map<std::string, float, std::less<>> values_;
};

}  // namespace pf
