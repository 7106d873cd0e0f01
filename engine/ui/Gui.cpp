/*
 * Gathers text areas in a pending list, which Publish compares with the list last shown, copying
 * it over and marking a visual change only when they differ. Both lists live in one static state
 * shared by all callers. The pending list carries the world and frame of its first area, so that
 * stale areas or those of another world are dropped.
 */
#include "engine/ui/Gui.hpp"

#include <cstdint>
#include <vector>

#include "engine/scene/World.hpp"

namespace pf {

namespace {
// Slots are reused from frame to frame, so an unchanged area allocates nothing.
struct AreaList {
  std::vector<Gui::Area> slots;
  // Slots in use. Those past it hold old areas, kept for their string storage, and must not be
  // read.
  std::size_t count = 0;

  void Put(const Rect& rect, std::string_view text) {
    if (count == slots.size()) slots.emplace_back();
    slots[count].rect = rect;
    slots[count].text.assign(text.data(), text.size());
    ++count;
  }
  bool SameAs(const AreaList& o) const {
    if (count != o.count) return false;
    for (std::size_t i = 0; i < count; ++i)
      if (!(slots[i].rect == o.slots[i].rect) || slots[i].text != o.slots[i].text) return false;
    return true;
  }
};

struct State {
  AreaList pending;
  std::uint64_t pendingFrame = 0;
  const World* pendingWorld = nullptr;
  AreaList shown;
};

State& S() {
  static State state;
  return state;
}
}  // namespace

std::string Gui::TextArea(Rect screenRect, std::string_view text) {
  State& s = S();
  const World* world = World::CurrentOrNull();
  const std::uint64_t frame = world ? world->FrameCount() : 0;
  // Nothing took the areas of an earlier frame (no display): they are stale.
  if (world != s.pendingWorld || frame > s.pendingFrame + 1) s.pending.count = 0;
  // The first area stamps the batch and later ones join it. If nothing publishes, a batch begun in
  // frame 5 still grows in frame 6 and is dropped in frame 7.
  if (s.pending.count == 0) {
    s.pendingFrame = frame;
    s.pendingWorld = world;
  }
  s.pending.Put(screenRect, text);
  return std::string(text);
}

void Gui::Publish(World& world) {
  State& s = S();
  if (s.pendingWorld != &world) s.pending.count = 0;
  if (!s.pending.SameAs(s.shown)) {
    s.shown.count = 0;
    for (std::size_t i = 0; i < s.pending.count; ++i) s.shown.Put(s.pending.slots[i].rect, s.pending.slots[i].text);
    world.MarkVisualChange();
  }
  // Emptied even when nothing changed. If no area is asked for again, the next Publish finds an
  // empty list that differs from the shown one and clears it.
  s.pending.count = 0;
}

std::size_t Gui::ShownCount() { return S().shown.count; }

// The index is not checked and must be below ShownCount(). A later Publish may overwrite or move
// the area referred to.
const Gui::Area& Gui::Shown(std::size_t index) { return S().shown.slots[index]; }

}  // namespace pf
