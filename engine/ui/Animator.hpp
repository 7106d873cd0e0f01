#pragma once
#include <string_view>

#include "engine/scene/Behaviour.hpp"
#include "engine/ui/FloatParameters.hpp"

namespace pf {

// An animation controller's float parameters by name. Menus set them to steer their
// transitions; a 2D scene without animation clips only keeps them.
class Animator : public Behaviour {
  PF_BEHAVIOUR(Animator, Behaviour)

 public:
  float GetFloat(std::string_view name) const { return parameters_.Get(name); }
  void SetFloat(std::string_view name, float value) { parameters_.Set(name, value); }

 private:
  FloatParameters parameters_;
};

}  // namespace pf
