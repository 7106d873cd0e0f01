#pragma once
#include <string>

#include "engine/scene/Behaviour.hpp"

namespace pf {

// Shows a number in the TextLabel on its node: prefix followed by the value with a fixed
// number of decimals. Meant as the target of a slider's value-changed listener in scene
// data: {"target": "@label", "method": "SetNumber"}.
class NumberLabel : public Behaviour {
  PF_BEHAVIOUR(NumberLabel, Behaviour)

 public:
  void SetNumber(float value);

 private:
  std::string prefix;
  int decimals = 0;
};

}  // namespace pf
