/*
 * Holds the one journal that all recorders write to, and registers the Recorder fields and methods
 * under the names that scene text uses to set and call them.
 */
#include "Recorder.hpp"

#include "engine/scene/TypeBuilder.hpp"

namespace pf::test {

std::vector<std::string>& Recorder::Journal() {
  // Created on the first call and kept until the program ends.
  static std::vector<std::string> journal;
  return journal;
}

PF_DEFINE_BEHAVIOUR(Recorder) {
  type.Field("tag", &Recorder::tag);
  type.Field("counter", &Recorder::counter);
  type.Field("other", &Recorder::other);
  type.Field("onPoke", &Recorder::onPoke);
  type.Field("prefab", &Recorder::prefab);
  type.Method("Poke", &Recorder::Poke);
  type.Method("PokeWith", &Recorder::PokeWith);
}

PF_DEFINE_BEHAVIOUR(EarlyRecorder) { type.ExecutionOrder(-1); }

}  // namespace pf::test
