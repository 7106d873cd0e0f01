// Figures for the scene core: a frame of a large scene and a per-type look-up.
#include <benchmark/benchmark.h>

#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"

namespace bench {

// Stands for a typical behaviour: a little work every frame.
class Spinner : public pf::Behaviour {
  PF_BEHAVIOUR(Spinner, pf::Behaviour)
 public:
  float angle = 0.0f;

 protected:
  void OnUpdate() override { angle += 0.01f; }
};
PF_DEFINE_BEHAVIOUR(Spinner) {}

// The type searched for, as a memory level's cards are.
class Card : public pf::Behaviour {
  PF_BEHAVIOUR(Card, pf::Behaviour)
};
PF_DEFINE_BEHAVIOUR(Card) {}

namespace {

// 2,000 nodes in a shallow tree, 100 of them with a behaviour that updates.
void BuildScene(pf::World& world, int nodes, int behaviours, int cards) {
  pf::SceneNode* root = world.CreateNode("root");
  pf::SceneNode* group = root;
  for (int i = 0; i < nodes; ++i) {
    if (i % 50 == 0) group = world.CreateNode("group", root);
    pf::SceneNode* n = world.CreateNode("n", group);
    if (i < behaviours) n->AddBehaviour<Spinner>();
    if (i >= nodes - cards) n->AddBehaviour<Card>();
  }
}

void BM_FrameOf2000NodesAnd100Behaviours(benchmark::State& state) {
  pf::World world;
  BuildScene(world, 2000, 100, 0);
  world.Frame(1 / 60.f);
  for (auto _ : state) world.Frame(1 / 60.f);
}
BENCHMARK(BM_FrameOf2000NodesAnd100Behaviours);

void BM_FindAll36CardsAmong2000Nodes(benchmark::State& state) {
  pf::World world;
  BuildScene(world, 2000, 100, 36);
  std::size_t hits = 0;
  for (auto _ : state) {
    auto found = world.FindAll<Card>();
    hits = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_FindAll36CardsAmong2000Nodes);

}  // namespace
}  // namespace bench
