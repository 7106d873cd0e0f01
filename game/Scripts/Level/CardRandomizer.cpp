#include "game/Scripts/Level/CardRandomizer.hpp"

#include <utility>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/TypeBuilder.hpp"

namespace game {

namespace {
constexpr const char* kNoCards = "No cards assigned to randomize!";
constexpr const char* kNoParent = "Cards must have a parent transform (grid)!";
constexpr const char* kRandomized = "Randomized {0} cards in the grid.";
}  // namespace

PF_DEFINE_BEHAVIOUR(CardRandomizer) {
  type.Field("cardObjects", &CardRandomizer::cardObjects);
  type.Field("randomizeOnStart", &CardRandomizer::randomizeOnStart);
  type.Method("RandomizeCardPositions", &CardRandomizer::RandomizeCardPositions);
  type.Method("RandomizeCards", &CardRandomizer::RandomizeCards);
}

void CardRandomizer::OnStart() {
  if (randomizeOnStart) RandomizeCardPositions();
}

void CardRandomizer::RandomizeCards() { RandomizeCardPositions(); }

void CardRandomizer::RandomizeCardPositions() {
  if (cardObjects.empty()) {
    pf::Log::Warning(kNoCards);
    return;
  }
  // A card destroyed since the scene was loaded leaves an empty entry; treat a missing first
  // card like one without a grid rather than reading through it.
  pf::SceneNode* first = cardObjects.front().Get();
  if (first == nullptr || first->Parent() == nullptr) {
    pf::Log::Error(kNoParent);
    return;
  }
  ShuffleList(cardObjects);
  for (std::size_t i = 0; i < cardObjects.size(); ++i) {
    if (pf::SceneNode* card = cardObjects[i].Get()) card->SetSiblingIndex(static_cast<int>(i));
  }
  pf::Log::Info(pf::Format(kRandomized, cardObjects.size()));
}

// Forward Fisher-Yates on the shared generator: step i swaps with a uniform pick of i..n-1.
template <typename T>
void CardRandomizer::ShuffleList(std::vector<T>& list) {
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    const int j = i + pf::Random::Range(0, n - i);
    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
}

}  // namespace game
