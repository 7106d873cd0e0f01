#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Color.hpp"
#include "engine/core/EasingCurve.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Quat.hpp"
#include "engine/core/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Routine.hpp"

namespace pf {
class Button;
class LayoutRect;
class Sprite;
class UIImage;
}  // namespace pf

namespace game {

// Handler types of the three card events.
using CardFlippedEvent = std::function<void(std::int32_t cardID)>;
using CardMatchedEvent = std::function<void(std::int32_t cardID)>;
using CardMismatchEvent = std::function<void(std::int32_t cardID1, std::int32_t cardID2)>;

// One card of a level. A tap turns it face up; the cards of a level share one static
// selection: the first card up waits, the second is compared with it by cardID, a pair
// fades away and a wrong pair turns back down.
//
// Events, raised on the main thread, handlers called in the order they subscribed:
// - card flipped: once for every accepted tap, before the turn starts (the tapped card's ID);
// - cards matched: once per pair, 0.5 s after the second card's turn ended (the pair's ID);
// - mismatch: at most once per wrong pair, when the second card's turn ends, and only when
//   one of the two cards was compared before (first card's ID, second card's ID).
// The selection and the events outlive scene loads; destroying a card clears the selection.
// A card whose turn up ends while a pair is already being compared turns straight back down.
class Flipper : public pf::Behaviour {
  PF_BEHAVIOUR(Flipper, pf::Behaviour)

 public:
  // Card Settings
  std::int32_t cardID = 0;
  const pf::Sprite* backSprite = nullptr;   // shown face up
  const pf::Sprite* frontSprite = nullptr;  // shown face down

  // Animation Settings
  float flipDuration = 0.5f;  // a whole turn; each half takes half of it
  pf::EasingCurve flipCurve = pf::EasingCurve::EaseInOut();

  // Click Protection: shared by all cards, changed only through the two setters below.
  static float clickDelay;
  static bool useClickDelay;

  // Hover Effects
  float minHoverEnlargement = 5.0f;  // percent
  float maxHoverEnlargement = 15.0f;
  float minHoverTiltAmount = 2.0f;  // degrees
  float maxHoverTiltAmount = 8.0f;

  // Gradient Frame Settings
  float frameWidth = 0.1f;
  pf::Color frameColor1{1.0f, 0.0f, 0.0f, 1.0f};
  pf::Color frameColor2{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  pf::Color frameColor3{0.0f, 1.0f, 0.0f, 1.0f};
  pf::Color frameColor4{0.0f, 0.0f, 1.0f, 1.0f};
  pf::Color frameColor5{1.0f, 0.0f, 1.0f, 1.0f};
  float gradientAnimationSpeed = 1.0f;  // gradient positions per second, 0 keeps it still
  float hoverAnimationDuration = 0.2f;

  // Sets the minimum time between two accepted taps; never below 0.05 s.
  static void SetClickDelay(float delay);
  static void ToggleClickDelay(bool enabled);

  // Each Subscribe returns an id for the matching Unsubscribe, which returns false when the
  // id is not subscribed.
  static pf::SubscriptionId SubscribeCardFlipped(CardFlippedEvent handler);
  static bool UnsubscribeCardFlipped(pf::SubscriptionId id);
  static pf::SubscriptionId SubscribeCardsMatched(CardMatchedEvent handler);
  static bool UnsubscribeCardsMatched(pf::SubscriptionId id);
  static pf::SubscriptionId SubscribeMismatch(CardMismatchEvent handler);
  static bool UnsubscribeMismatch(pf::SubscriptionId id);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // The hover animation hooks in here; for now the pointer changes nothing.
  void OnPointerEnter(const pf::PointerEvent& event) override;
  void OnPointerLeave(const pf::PointerEvent& event) override;

 private:
  void OnCardClicked();
  void CheckForMatch();
  pf::Routine FlipCard();
  pf::Routine FlipCardBack();
  pf::Routine Turn(bool faceUp);
  pf::Routine HandleMatch();
  pf::Routine HandleMismatch();
  pf::Routine FadeOut();
  // Runs a turn or fade of `card` (this card or its partner) as a routine of this card, so
  // that it ends with the comparison that started it.
  void RunTurnOf(Flipper& card, bool faceUp);
  void RunFadeOf(Flipper& card);
  static void ResetSelection();

  // The gradient frame around the card; not drawn yet, so building it does nothing.
  void CreateGradientFrame();

  pf::Ref<pf::UIImage> cardImage;
  pf::Ref<pf::Button> cardButton;
  [[maybe_unused]] std::array<pf::Ref<pf::LayoutRect>, 4> frameSegments;  // Top, Right, Bottom, Left
  [[maybe_unused]] std::array<pf::Ref<pf::UIImage>, 4> frameImages;
  bool isFlipped = false;
  bool isFlipping = false;
  bool isMatched = false;
  bool hasBeenFlippedBefore = false;
  [[maybe_unused]] bool isHovering = false;
  pf::Vec3 originalScale = pf::Vec3::One();
  pf::Quat originalRotation;
  [[maybe_unused]] pf::RoutineHandle hoverCoroutine;
  [[maybe_unused]] pf::RoutineHandle gradientAnimationCoroutine;
  [[maybe_unused]] float gradientOffset = 0.0f;

  pf::RoutineHandle turnRoutine;
  pf::RoutineHandle fadeRoutine;
  pf::RoutineHandle comparisonRoutine;
  pf::SubscriptionId clickListener = 0;

  // The selection shared by every card, for the whole process.
  static pf::Ref<Flipper> firstFlipped;
  static pf::Ref<Flipper> secondFlipped;
  static bool isProcessingMatch;
  static float lastClickTime;
  static bool globalLock;
  static pf::EventList<std::int32_t> OnCardsMatched;
  static pf::EventList<std::int32_t> OnCardFlipped;
  static pf::EventList<std::int32_t, std::int32_t> OnMismatch;
};

}  // namespace game
