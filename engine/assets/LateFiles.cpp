/*
 * Keeps one process-wide pending flag and a counter that both Expect and Arrived raise, so a
 * loader can compare generations before trying again.
 */
#include "engine/assets/LateFiles.hpp"

namespace pf {
namespace {

struct State {
  bool pending = false;
  unsigned generation = 0;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

bool LateFiles::Pending() { return S().pending; }

unsigned LateFiles::Generation() { return S().generation; }

void LateFiles::Expect() {
  S().pending = true;
  ++S().generation;
}

void LateFiles::Arrived(bool stillPending) {
  S().pending = stillPending;
  ++S().generation;
}

}  // namespace pf
