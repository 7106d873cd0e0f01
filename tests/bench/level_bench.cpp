// Figures for a level: a frame of the 6x6 finale while a player finds its pairs, without
// and with drawing at 1920 x 1080, and loading its scene.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/AssetStore.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Display.hpp"
#include "engine/save/SaveVault.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PointerSystem.hpp"
#include "game/Scripts/Level/Flipper.hpp"
#include "game/Scripts/Level/GameManager.hpp"
#include "game/Scripts/SaveSystem/SaveKeys.hpp"

namespace bench {
namespace {

constexpr const char* kLevel = "Level12";  // 6 x 6, eighteen pairs
constexpr float kDelta = 1.0f / 60.0f;
// A brisk player: the second card 40 frames after the first, the next pair once the found
// one has faded and the selection is free again.
constexpr int kSecondTap = 40;
constexpr int kTurnFrames = 140;
constexpr int kFirstTap = 40;  // the cards take taps from half a second into the game

// The engine as the headless game runs it: null audio, an in-memory store, the build's
// content; drawing only when asked for. The clock is stretched so time never runs out.
class LevelTable {
 public:
  explicit LevelTable(bool draw) {
    pf::Log::SetStderr(false);
    pf::SaveVault::Install(pf::SaveVault::InMemory());
    pf::SaveVault::Current().SetFloat(game::SaveKeys::TIME_MULTIPLIER_KEY, 1000.0f);
    auto store = std::make_unique<pf::AssetStore>();
    ok = store->LoadIndex(PAIRFALL_DEFAULT_CONTENT_DIR);
    pf::AssetStore::Install(std::move(store));
    pf::Screen::SetSize(1920, 1080);
    audio = pf::AudioSystem::Create(*world, true);
    if (draw) {
      pf::Display::Options options;
      options.headless = true;
      options.width = 1920;
      options.height = 1080;
      display = pf::Display::Create(*world, options);
      ok = ok && display != nullptr;
    } else {
      pf::PointerSystem::Of(*world);  // input still routed and laid out, nothing drawn
    }
    loader = std::make_unique<pf::SceneLoader>(*world, PAIRFALL_DEFAULT_CONTENT_DIR);
    ok = ok && loader->LoadBuildList() && Load();
  }
  ~LevelTable() {
    loader.reset();
    world.reset();
    display.reset();
    audio.reset();
    pf::AssetStore::Install(std::make_unique<pf::AssetStore>());
    pf::Log::SetStderr(true);
  }

  bool Load() {
    if (!loader->LoadSceneNow(kLevel)) return false;
    std::map<int, std::vector<pf::Button*>> byId;
    for (game::Flipper* card : world->FindAll<game::Flipper>()) byId[card->cardID].push_back(card->GetBehaviour<pf::Button>());
    taps.clear();
    for (const auto& [id, buttons] : byId) taps.insert(taps.end(), buttons.begin(), buttons.end());
    frame = -kFirstTap;
    manager = world->FindFirst<game::GameManager>();
    world->Frame(kDelta);
    return manager != nullptr && taps.size() == 36;
  }

  // One frame of play; a won game is dealt again outside the timing.
  void PlayFrame(benchmark::State& state) {
    if (frame >= 0) {
      const int inTurn = frame % kTurnFrames;
      const std::size_t pair = static_cast<std::size_t>(frame / kTurnFrames) * 2;
      if (pair + 1 < taps.size() && (inTurn == 0 || inTurn == kSecondTap)) taps[pair + (inTurn == 0 ? 0 : 1)]->Press();
    }
    ++frame;
    if (display) world->MarkVisualChange();
    world->Frame(kDelta);
    if (manager->IsGameOver()) {
      state.PauseTiming();
      ++games;
      Load();
      state.ResumeTiming();
    }
  }

  std::unique_ptr<pf::AudioSystem> audio;
  std::unique_ptr<pf::Display> display;
  std::unique_ptr<pf::World> world = std::make_unique<pf::World>();
  std::unique_ptr<pf::SceneLoader> loader;
  std::vector<pf::Button*> taps;  // pair by pair
  game::GameManager* manager = nullptr;
  int frame = 0;
  int games = 0;
  bool ok = false;
};

void BM_Level6x6FrameWithoutDrawing(benchmark::State& state) {
  LevelTable table(false);
  if (!table.ok) return state.SkipWithError("Level12 did not load");
  for (auto _ : state) table.PlayFrame(state);
  state.counters["gamesWon"] = table.games;
}
BENCHMARK(BM_Level6x6FrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

// Every frame redrawn in full, as while cards turn.
void BM_Level6x6FrameDrawnAt1080p(benchmark::State& state) {
  LevelTable table(true);
  if (!table.ok) return state.SkipWithError("Level12 did not load");
  for (auto _ : state) table.PlayFrame(state);
  state.counters["gamesWon"] = table.games;
  state.counters["presented"] = static_cast<double>(table.display->PresentedFrames());
}
BENCHMARK(BM_Level6x6FrameDrawnAt1080p)->Unit(benchmark::kMillisecond);

// Loading the level in place of itself, its file already read once (as a replay does).
void BM_Level6x6SceneLoad(benchmark::State& state) {
  LevelTable table(false);
  if (!table.ok) return state.SkipWithError("Level12 did not load");
  for (auto _ : state) {
    if (!table.loader->LoadSceneNow(kLevel)) return state.SkipWithError("Level12 did not load");
  }
}
BENCHMARK(BM_Level6x6SceneLoad)->Unit(benchmark::kMillisecond);

// Loading it for the first time: reading and parsing the file as well.
void BM_Level6x6SceneLoadFirstTime(benchmark::State& state) {
  LevelTable table(false);
  if (!table.ok) return state.SkipWithError("Level12 did not load");
  for (auto _ : state) {
    state.PauseTiming();
    table.loader.reset();
    table.loader = std::make_unique<pf::SceneLoader>(*table.world, PAIRFALL_DEFAULT_CONTENT_DIR);
    table.loader->LoadBuildList();
    state.ResumeTiming();
    if (!table.loader->LoadSceneNow(kLevel)) return state.SkipWithError("Level12 did not load");
  }
}
BENCHMARK(BM_Level6x6SceneLoadFirstTime)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
