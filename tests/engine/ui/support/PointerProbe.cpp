/*
 * Defines the two probe behaviours and their journal, a function static that keeps its entries
 * across tests until somebody clears it.
 */
#include "PointerProbe.hpp"

#include "engine/scene/SceneNode.hpp"
#include "engine/scene/TypeBuilder.hpp"

namespace pf::test {

PF_DEFINE_BEHAVIOUR(PointerProbe) {}
PF_DEFINE_BEHAVIOUR(PressProbe) {}

std::vector<std::string>& PointerProbe::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void PointerProbe::Note(const char* what) { Journal().push_back(Node().Name() + ":" + what); }

}  // namespace pf::test
