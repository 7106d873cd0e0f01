#pragma once
#include <string>
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "engine/ui/PressHandler.hpp"

namespace pf::test {

// Writes every pointer hook it receives as "<node>:<hook>" into one shared journal.
class PointerProbe : public Behaviour {
  PF_BEHAVIOUR(PointerProbe, Behaviour)

 public:
  static std::vector<std::string>& Journal();

 protected:
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerLeave(const PointerEvent&) override { Note("leave"); }
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnDrag(const PointerEvent&) override { Note("drag"); }

 private:
  void Note(const char* what);
};

// The same, and it takes presses without being a button.
class PressProbe : public PointerProbe, public PressHandler {
  PF_BEHAVIOUR(PressProbe, PointerProbe)
};

}  // namespace pf::test
