// Figures for UI drawing: a level's worth of cards drawn headless at 1920 x 1080, and the
// heap allocations a frame makes when nothing but the frame itself changes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "../engine/render/support/TestContent.hpp"
#include "engine/assets/AssetStore.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Display.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/World.hpp"
#include "tools/TempFolder.hpp"

namespace {
std::atomic<std::uint64_t> g_allocations{0};
}  // namespace

// The replacements below pair malloc with free; GCC, reasoning about the built-in forms,
// reports the pair as mismatched wherever it inlines them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Every heap allocation of the process is counted.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bench {
namespace {

constexpr int kCards = 36;
constexpr int kColumns = 9;

std::string Bar(const char* name, const char* amin, const char* amax, const char* pivot, const char* size,
                const char* color) {
  return std::string(R"({"name": ")") + name + R"(", "rect": {"anchorMin": )" + amin + R"(, "anchorMax": )" + amax +
         R"(, "pivot": )" + pivot + R"(, "sizeDelta": )" + size +
         R"(}, "components": [{"type": "UIImage", "fields": {"raycastTarget": false, "color": )" + color + "}}]}";
}

// 36 cards in a grid, each a sprite, a number label and a frame of four bars; tilted ones
// are turned 5 degrees, as a hovered card is.
std::string CardScene(int tilted) {
  std::string cards;
  for (int i = 0; i < kCards; ++i) {
    const std::string sprite = i % 2 ? pf::test::TestContent::Face(1 + (i / 2) % 6) : "card_back";
    if (i) cards += ",";
    cards += R"({"name": "Card)" + std::to_string(i) + R"(", )" + (i < tilted ? R"("rotation": 5, )" : "") +
             R"("components": [{"type": "UIImage", "fields": {"sprite": ")" +
             sprite + R"("}}, {"type": "Button"}], "children": [
        {"name": "Number", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 40]},
         "components": [{"type": "TextLabel", "fields": {"text": "Card )" +
             std::to_string(i + 1) + R"(", "fontSize": 26, "alignment": "MiddleCenter", "bold": true}}]},
        {"name": "CardFrame", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [)" +
             Bar("Top", "[0, 1]", "[1, 1]", "[0.5, 0]", "[0, 6]", "[1, 0, 0, 1]") + "," +
             Bar("Right", "[1, 0]", "[1, 1]", "[0, 0.5]", "[6, 0]", "[1, 0.92, 0.02, 1]") + "," +
             Bar("Bottom", "[0, 0]", "[1, 0]", "[0.5, 1]", "[0, 6]", "[0, 1, 0, 1]") + "," +
             Bar("Left", "[0, 0]", "[0, 1]", "[1, 0.5]", "[6, 0]", "[0, 0, 1, 1]") + "]}]}";
  }
  return R"({"nodes": [{"name": "UI", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {
      "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}}], "children": [
      {"name": "Grid", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "components": [{"type": "GridLayout", "fields": {"cellSize": [170, 238], "spacing": [28, 24],
         "constraintCount": )" +
         std::to_string(kColumns) + R"(, "childAlignment": "MiddleCenter"}}], "children": [)" + cards + "]}]}]}";
}

// The engine headless at 1920 x 1080 with the card scene loaded.
struct CardTable {
  explicit CardTable(int tilted = 0) {
    pf::Log::SetStderr(false);
    ok = pf::test::TestContent::Write(folder.path());
    auto store = std::make_unique<pf::AssetStore>();
    ok = store->LoadIndex(folder.path()) && ok;
    pf::AssetStore::Install(std::move(store));
    pf::Screen::SetSize(1920, 1080);
    pf::Display::Options options;
    options.headless = true;
    options.width = 1920;
    options.height = 1080;
    display = pf::Display::Create(world, options);
    ok = display && loader.LoadSceneFromText("Cards", CardScene(tilted)) && ok;
    world.Frame(1.0f / 60.0f);
  }
  ~CardTable() {
    display.reset();
    pf::AssetStore::Install(std::make_unique<pf::AssetStore>());
    pf::Log::SetStderr(true);
  }
  pf::testtools::TempFolder folder;
  pf::World world;
  pf::SceneLoader loader{world, folder.path()};
  std::unique_ptr<pf::Display> display;
  bool ok = false;
};

// A redrawn frame: the cards, their texts and frames, every frame. The argument is the
// number of cards that are tilted.
void BM_DrawThirtySixCardsAt1080p(benchmark::State& state) {
  CardTable table(static_cast<int>(state.range(0)));
  if (!table.ok) return state.SkipWithError("the card scene did not start");
  for (auto _ : state) {
    table.world.MarkVisualChange();
    table.world.Frame(1.0f / 60.0f);
  }
  state.counters["presented"] = static_cast<double>(table.display->PresentedFrames());
  state.counters["textRenders"] = static_cast<double>(table.display->DrawStats().textRenders);
}
BENCHMARK(BM_DrawThirtySixCardsAt1080p)->Arg(0)->Arg(1)->Arg(36)->Unit(benchmark::kMillisecond);

// Heap allocations of a redraw whose texts have not changed, after warming up: of the
// drawing alone (the display's draw phase) and of the whole frame around it.
void BM_AllocationsOfARedrawWithUnchangedText(benchmark::State& state) {
  CardTable table;
  if (!table.ok) return state.SkipWithError("the card scene did not start");
  for (int i = 0; i < 5; ++i) {
    table.world.MarkVisualChange();
    table.world.Frame(1.0f / 60.0f);
  }
  std::uint64_t frames = 0, drawing = 0, whole = 0;
  const std::uint64_t presentedBefore = table.display->PresentedFrames();
  for (auto _ : state) {
    table.world.MarkVisualChange();
    const std::uint64_t start = g_allocations.load();
    table.display->OnDrawPhase();
    drawing += g_allocations.load() - start;
    table.world.MarkVisualChange();
    const std::uint64_t frameStart = g_allocations.load();
    table.world.Frame(1.0f / 60.0f);
    whole += g_allocations.load() - frameStart;
    ++frames;
  }
  const double n = frames ? static_cast<double>(frames) : 1.0;
  state.counters["drawAllocsPerFrame"] = static_cast<double>(drawing) / n;
  state.counters["frameAllocsPerFrame"] = static_cast<double>(whole) / n;
  state.counters["presentedPerIteration"] =
      static_cast<double>(table.display->PresentedFrames() - presentedBefore) / n;
}
BENCHMARK(BM_AllocationsOfARedrawWithUnchangedText)->Unit(benchmark::kMillisecond);

// A frame with nothing to present: what a still screen costs.
void BM_StillFrame(benchmark::State& state) {
  CardTable table;
  if (!table.ok) return state.SkipWithError("the card scene did not start");
  const std::uint64_t before = g_allocations.load();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    table.world.Frame(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocsPerFrame"] =
      frames ? static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames) : 0.0;
  state.counters["presented"] = static_cast<double>(table.display->PresentedFrames());
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
