#include "game/Scripts/Level/Flipper.hpp"

#include <algorithm>

#include "engine/scene/SceneNode.hpp"
#include "engine/scene/Time.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutRect.hpp"
#include "engine/ui/UIImage.hpp"

namespace game {

namespace {
constexpr float kMinClickDelay = 0.05f;
// A found pair stays face up this long before it is marked and starts fading, and the
// selection is freed this long after that.
constexpr float kMatchShowSeconds = 0.5f;
constexpr float kMatchResetSeconds = 0.5f;
// A wrong pair stays face up this long before both cards turn back down; the selection is
// freed once their turn is over plus a small margin.
constexpr float kMismatchShowSeconds = 1.0f;
constexpr float kMismatchResetMargin = 0.1f;
constexpr float kFadeSeconds = 0.5f;
}  // namespace

float Flipper::clickDelay = 0.5f;
bool Flipper::useClickDelay = true;
pf::Ref<Flipper> Flipper::firstFlipped;
pf::Ref<Flipper> Flipper::secondFlipped;
bool Flipper::isProcessingMatch = false;
float Flipper::lastClickTime = 0.0f;
bool Flipper::globalLock = false;
pf::EventList<std::int32_t> Flipper::OnCardsMatched;
pf::EventList<std::int32_t> Flipper::OnCardFlipped;
pf::EventList<std::int32_t, std::int32_t> Flipper::OnMismatch;

PF_DEFINE_BEHAVIOUR(Flipper) {
  type.Field("cardID", &Flipper::cardID)
      .Field("backSprite", &Flipper::backSprite)
      .Field("frontSprite", &Flipper::frontSprite)
      .Field("flipDuration", &Flipper::flipDuration)
      .Field("flipCurve", &Flipper::flipCurve)
      .Field("minHoverEnlargement", &Flipper::minHoverEnlargement)
      .Field("maxHoverEnlargement", &Flipper::maxHoverEnlargement)
      .Field("minHoverTiltAmount", &Flipper::minHoverTiltAmount)
      .Field("maxHoverTiltAmount", &Flipper::maxHoverTiltAmount)
      .Field("frameWidth", &Flipper::frameWidth)
      .Field("frameColor1", &Flipper::frameColor1)
      .Field("frameColor2", &Flipper::frameColor2)
      .Field("frameColor3", &Flipper::frameColor3)
      .Field("frameColor4", &Flipper::frameColor4)
      .Field("frameColor5", &Flipper::frameColor5)
      .Field("gradientAnimationSpeed", &Flipper::gradientAnimationSpeed)
      .Field("hoverAnimationDuration", &Flipper::hoverAnimationDuration);
}

// --- shared settings and events ---------------------------------------------------------

void Flipper::SetClickDelay(float delay) {
  // Written so that a NaN also ends at the floor.
  clickDelay = delay >= kMinClickDelay ? delay : kMinClickDelay;
}

void Flipper::ToggleClickDelay(bool enabled) { useClickDelay = enabled; }

pf::SubscriptionId Flipper::SubscribeCardFlipped(CardFlippedEvent handler) {
  return OnCardFlipped.Subscribe(std::move(handler));
}
bool Flipper::UnsubscribeCardFlipped(pf::SubscriptionId id) { return OnCardFlipped.Unsubscribe(id); }

pf::SubscriptionId Flipper::SubscribeCardsMatched(CardMatchedEvent handler) {
  return OnCardsMatched.Subscribe(std::move(handler));
}
bool Flipper::UnsubscribeCardsMatched(pf::SubscriptionId id) { return OnCardsMatched.Unsubscribe(id); }

pf::SubscriptionId Flipper::SubscribeMismatch(CardMismatchEvent handler) {
  return OnMismatch.Subscribe(std::move(handler));
}
bool Flipper::UnsubscribeMismatch(pf::SubscriptionId id) { return OnMismatch.Unsubscribe(id); }

// --- lifecycle ------------------------------------------------------------------------------

void Flipper::OnCreate() {
  cardImage = GetBehaviour<pf::UIImage>();
  if (!cardImage) cardImage = Node().AddBehaviour<pf::UIImage>();
  cardButton = GetBehaviour<pf::Button>();
  if (!cardButton) cardButton = Node().AddBehaviour<pf::Button>();

  CreateGradientFrame();
  originalScale = Node().LocalScale();
  originalRotation = Node().WorldRotation();
  if (cardImage) cardImage->SetSprite(frontSprite);
  if (cardButton) clickListener = cardButton->onClick.AddListener([this] { OnCardClicked(); });
}

void Flipper::OnDestroy() {
  // The button may outlive this behaviour; it must not call into a destroyed card.
  if (cardButton && clickListener != 0) cardButton->onClick.RemoveListener(clickListener);
  clickListener = 0;
  // The selection outlives the scene: this is what gives the next level a clean one.
  if (firstFlipped == this) firstFlipped.Reset();
  if (secondFlipped == this) secondFlipped.Reset();
  lastClickTime = 0.0f;
  globalLock = false;
  isProcessingMatch = false;
}

void Flipper::CreateGradientFrame() {}

void Flipper::OnPointerEnter(const pf::PointerEvent&) {}

void Flipper::OnPointerLeave(const pf::PointerEvent&) {}

// --- taps and turns ---------------------------------------------------------------------

void Flipper::OnCardClicked() {
  if (globalLock) return;
  if (useClickDelay) {
    // Counted before the card's own state: a tap that lands on a busy card still restarts
    // the window.
    const float now = pf::Time::GameTime();
    if (now - lastClickTime < clickDelay) return;
    lastClickTime = now;
  }
  if (isFlipped || isFlipping || isMatched) return;
  if (isProcessingMatch || (firstFlipped && secondFlipped)) return;
  if (firstFlipped) globalLock = true;
  OnCardFlipped.Raise(cardID);
  RunTurnOf(*this, true);
}

pf::Routine Flipper::FlipCard() { return Turn(true); }

pf::Routine Flipper::FlipCardBack() { return Turn(false); }

pf::Routine Flipper::Turn(bool faceUp) {
  // A turn may run as a routine of the partner card; it stops once this card is gone.
  const pf::Ref<Flipper> self(this);
  isFlipping = true;
  const float half = flipDuration * 0.5f;
  // First half squeezes the card to no width, second half widens it to full size.
  for (int halfIndex = 0; halfIndex < 2; ++halfIndex) {
    float elapsed = 0.0f;
    const pf::Vec3 start = Node().LocalScale();
    const pf::Vec3 target{halfIndex == 0 ? 0.0f : 1.0f, start.y, start.z};
    while (elapsed < half) {
      const float progress = std::clamp(flipCurve.Evaluate(elapsed / half), 0.0f, 1.0f);
      Node().SetLocalScale(start + (target - start) * progress);
      elapsed += pf::Time::DeltaTime();
      co_await pf::NextFrame();
      if (!self) co_return;
    }
    if (halfIndex == 0) {
      if (cardImage) cardImage->SetSprite(faceUp ? backSprite : frontSprite);
      isFlipped = faceUp;
    }
  }
  // Always the plain size, even when the hover effect had enlarged the card.
  Node().SetLocalScale(pf::Vec3::One());
  isFlipping = false;
  if (faceUp) CheckForMatch();
}

void Flipper::RunTurnOf(Flipper& card, bool faceUp) {
  StopRoutine(card.turnRoutine);
  card.turnRoutine = StartRoutine(faceUp ? card.FlipCard() : card.FlipCardBack());
}

void Flipper::RunFadeOf(Flipper& card) {
  StopRoutine(card.fadeRoutine);
  card.fadeRoutine = StartRoutine(card.FadeOut());
}

// --- comparison ---------------------------------------------------------------------------

void Flipper::CheckForMatch() {
  if (!firstFlipped) {
    firstFlipped = this;
    return;
  }
  if (!secondFlipped) {
    secondFlipped = this;
    isProcessingMatch = true;
    StopRoutine(comparisonRoutine);
    comparisonRoutine = StartRoutine(firstFlipped->cardID == cardID ? HandleMatch() : HandleMismatch());
    return;
  }
  // A pair is already being compared (this card was tapped before the lock could be set).
  // Left face up it would ignore every tap and its partner could never be matched.
  RunTurnOf(*this, false);
}

pf::Routine Flipper::HandleMatch() {
  // The partner is held from the start: after a destroyed card frees the selection, a
  // newly chosen first card must not be swept into this pair.
  const pf::Ref<Flipper> partner = firstFlipped;
  co_await pf::WaitSeconds(kMatchShowSeconds);
  isMatched = true;
  hasBeenFlippedBefore = true;
  if (Flipper* first = partner.Get()) {
    first->isMatched = true;
    first->hasBeenFlippedBefore = true;
  }
  RunFadeOf(*this);
  if (Flipper* first = partner.Get()) RunFadeOf(*first);
  OnCardsMatched.Raise(cardID);
  co_await pf::WaitSeconds(kMatchResetSeconds);
  ResetSelection();
}

pf::Routine Flipper::HandleMismatch() {
  const pf::Ref<Flipper> partner = firstFlipped;
  if (const Flipper* first = partner.Get(); first != nullptr && (first->hasBeenFlippedBefore || hasBeenFlippedBefore))
    OnMismatch.Raise(first->cardID, cardID);
  co_await pf::WaitSeconds(kMismatchShowSeconds);
  hasBeenFlippedBefore = true;
  if (Flipper* first = partner.Get()) first->hasBeenFlippedBefore = true;
  RunTurnOf(*this, false);
  if (Flipper* first = partner.Get()) RunTurnOf(*first, false);
  co_await pf::WaitSeconds(flipDuration + kMismatchResetMargin);
  ResetSelection();
}

pf::Routine Flipper::FadeOut() {
  // Runs as a routine of the second card of the pair; it stops once this card is gone.
  const pf::Ref<Flipper> self(this);
  const pf::Color start = cardImage ? cardImage->GetColor() : pf::Color::White();
  const pf::Color target = start.WithAlpha(0.0f);
  float elapsed = 0.0f;
  while (elapsed < kFadeSeconds) {
    if (cardImage) cardImage->SetColor(pf::Color::Lerp(start, target, std::clamp(elapsed / kFadeSeconds, 0.0f, 1.0f)));
    elapsed += pf::Time::DeltaTime();
    co_await pf::NextFrame();
    if (!self) co_return;
  }
  if (cardImage) cardImage->SetColor(target);
  if (cardButton) cardButton->SetInteractable(false);
}

void Flipper::ResetSelection() {
  firstFlipped.Reset();
  secondFlipped.Reset();
  isProcessingMatch = false;
  globalLock = false;
}

}  // namespace game
