#pragma once
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneNode.hpp"

namespace game {

// Deals the cards of a level to random places: shuffles its list of card nodes and writes
// the new order into their sibling order, which the grid layout follows. Card IDs and
// pictures are untouched.
class CardRandomizer : public pf::Behaviour {
  PF_BEHAVIOUR(CardRandomizer, pf::Behaviour)
 public:
  // Every card node of the grid; all are expected to share one parent.
  std::vector<pf::Ref<pf::SceneNode>> cardObjects;
  bool randomizeOnStart = true;

  // Shuffles cardObjects and gives card i the sibling index i. Logs a warning and does
  // nothing for an empty list, an error and nothing when the first card has no parent.
  void RandomizeCardPositions();
  // The same as RandomizeCardPositions, for buttons.
  void RandomizeCards();

 protected:
  void OnStart() override;

 private:
  template <typename T>
  static void ShuffleList(std::vector<T>& list);
};

}  // namespace game
