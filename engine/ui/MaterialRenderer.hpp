#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.hpp"
#include "engine/ui/FloatParameters.hpp"

namespace pf {

// A renderer's material: float parameters by name (a blur amount, say). The 2D drawing
// does not read them; effects that would are data outside the engine, so the values are
// kept for the behaviours and scene data that set and read them.
class MaterialRenderer : public Behaviour {
  PF_BEHAVIOUR(MaterialRenderer, Behaviour)

 public:
  float GetFloat(std::string_view name) const { return parameters_.Get(name); }
  void SetFloat(std::string_view name, float value);
  bool HasProperty(std::string_view name) const { return parameters_.Has(name); }

 private:
  std::string materialName;
  FloatParameters parameters_;
};

}  // namespace pf
