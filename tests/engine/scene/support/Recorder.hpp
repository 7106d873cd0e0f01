#pragma once
#include <string>
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/ListenerList.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Template.hpp"

namespace pf::test {

// Writes every hook it receives, with its own tag, into one shared journal.
class Recorder : public Behaviour {
  PF_BEHAVIOUR(Recorder, Behaviour)
 public:
  static std::vector<std::string>& Journal();
  std::string tag = "r";
  int counter = 0;
  Ref<SceneNode> other;
  ListenerList<> onPoke;
  const Template* prefab = nullptr;

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 public:
  void Poke() { Note("poke"); }
  void PokeWith(int v) { Note("poke " + std::to_string(v)); }

 private:
  void Note(const std::string& what) { Journal().push_back(tag + ":" + what); }
};

// Runs before everything else in the frame.
class EarlyRecorder : public Recorder {
  PF_BEHAVIOUR(EarlyRecorder, Recorder)
};

}  // namespace pf::test
