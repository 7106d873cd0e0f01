/*
 * Keeps the clock, attempts, streaks and pair count of one level and decides when it ends.
 * OnCreate derives the starting values, OnUpdate drains the clock each frame, and the handlers
 * subscribed in OnEnable change the same counters when Flipper reports a compared pair. Each of
 * these paths can end the game through WinGame or LoseGame, where gameOver is set once and makes
 * later frames and card events return early. What follows the end, and the floating time changes,
 * runs in routines that wait across frames and so hold scene objects through Ref and test them
 * again after waiting.
 */
#include "game/Scripts/Level/GameManager.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/Time.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/AlphaGroup.hpp"
#include "engine/ui/LayoutRect.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/Scripts/Audio/GlobalAudioController.hpp"
#include "game/Scripts/Gallery/GalleryManager.hpp"
#include "game/Scripts/Level/Flipper.hpp"
#include "game/Scripts/Level/LevelManager.hpp"
#include "game/Scripts/Level/LevelUnlockManager.hpp"
#include "game/Scripts/SaveSystem/SaveKeys.hpp"
#include "game/Scripts/SaveSystem/SaveManager.hpp"
#include "game/Scripts/UI/UnlockAnimation.hpp"

namespace game {

namespace {
// Log lines.
constexpr const char* kGameStarted = "Game started with {0} pairs to match, {1} seconds, and {2} attempts";
constexpr const char* kPenalty = "Wrong match penalty: -{0} seconds (consecutive mismatches: {1})";
constexpr const char* kPairMatched = "Pair matched! {0}/{1} pairs found";
constexpr const char* kReward = "Time reward: +{0} seconds (consecutive matches: {1})";
constexpr const char* kGameWon = "Game won!";
constexpr const char* kGameLost = "Game lost: ";
constexpr const char* kGalleryUnlocked = "Gallery image {0} unlocked!";
constexpr const char* kNoGallery = "GalleryManager not found! Cannot unlock image.";

// Reasons for a loss.
constexpr const char* kTimeUp = "Time's up!";
constexpr const char* kOutOfAttempts = "Out of attempts!";
constexpr const char* kTimeUpByPenalties = "Time's up due to penalties!";

// Displays.
constexpr const char* kTimerPattern = "{0:00}:{1:00}";
constexpr const char* kAttemptsPattern = "Attempts: {0}";
constexpr const char* kRewardPattern = "+{0:0.0}s";
// No sign in this pattern, because a penalty is passed in as a negative number and brings its own:
// -2 gives "-2.0s", while a reward of 3 gets its plus from the pattern above, "+3.0s".
constexpr const char* kPenaltyPattern = "{0:0.0}s";
constexpr int kAttemptsWarning = 3;  // at or below, the attempts count turns red
constexpr pf::Color kRed{1, 0, 0, 1};
constexpr pf::Color kWhite{1, 1, 1, 1};
constexpr pf::Color kGreen{0, 1, 0, 1};

// Timings.
constexpr float kTimeMultiplierDefault = 1.0f;
constexpr float kSoundScale = 1.0f;
constexpr float kEndDelay = 0.5f;           // from the end of the game to its panel
constexpr float kPanelFadeDuration = 0.5f;
constexpr float kFeedbackGap = 20.0f;       // canvas units right of the timer label
constexpr float kFeedbackRise = 50.0f;      // canvas units over the whole animation
}  // namespace

PF_DEFINE_BEHAVIOUR(GameManager) {
  type.Field("winPanel", &GameManager::winPanel);
  type.Field("losePanel", &GameManager::losePanel);
  type.Field("winSound", &GameManager::winSound);
  type.Field("loseSound", &GameManager::loseSound);
  type.Field("timerWarningSound", &GameManager::timerWarningSound);
  type.Field("matchSound", &GameManager::matchSound);
  type.Field("mismatchSound", &GameManager::mismatchSound);
  type.Field("allCards", &GameManager::allCards);
  type.Field("startingTime", &GameManager::startingTime);
  type.Field("timerText", &GameManager::timerText);
  type.Field("timerWarningThreshold", &GameManager::timerWarningThreshold);
  type.Field("timeChangePrefab", &GameManager::timeChangePrefab);
  type.Field("timeChangeFeedbackParent", &GameManager::timeChangeFeedbackParent);
  type.Field("feedbackDuration", &GameManager::feedbackDuration);
  type.Field("maxAttempts", &GameManager::maxAttempts);
  type.Field("attemptsText", &GameManager::attemptsText);
  type.Field("initialTimePenalty", &GameManager::initialTimePenalty);
  type.Field("penaltyIncrement", &GameManager::penaltyIncrement);
  type.Field("initialTimeReward", &GameManager::initialTimeReward);
  type.Field("rewardIncrement", &GameManager::rewardIncrement);
  type.Field("galleryManager", &GameManager::galleryManager);
  type.Field("levelId", &GameManager::levelId);
  type.Method("RestartGame", &GameManager::RestartGame);
  type.Method("PlayMatchSound", &GameManager::PlayMatchSound);
  type.Method("PlayMismatchSound", &GameManager::PlayMismatchSound);
  type.Method("PlayWinSound", &GameManager::PlayWinSound);
  type.Method("PlayLoseSound", &GameManager::PlayLoseSound);
  type.Method("PlayTimerWarningSound", &GameManager::PlayTimerWarningSound);
}

// ---------------------------------------------------------------------------------
// Set-up and subscription

void GameManager::OnCreate() {
  pf::AudioSource* source = GetBehaviour<pf::AudioSource>();
  if (source == nullptr) source = Node().AddBehaviour<pf::AudioSource>();
  audioSource = source;

  if (winPanel) winPanel->SetActive(false);
  if (losePanel) losePanel->SetActive(false);

  // A list filled in the scene is taken as it stands: cards missing from it are not counted, even
  // if they can be turned.
  if (allCards.empty()) {
    for (Flipper* card : pf::World::Current().FindAll<Flipper>()) allCards.emplace_back(card);
  }
  // Cards are grouped by ID, and the integer division counts only whole pairs. IDs 1, 1, 2, 2, 2,
  // 3 give 1 + 1 + 0 = 2 pairs. Empty references are skipped.
  std::map<int, int> cardsPerId;
  for (const pf::Ref<Flipper>& card : allCards)
    if (card) ++cardsPerId[card->cardID];
  for (const auto& [id, count] : cardsPerId) totalPairs += count / 2;

  // A multiplier that was never stored reads as 1 and leaves the time unchanged; 60 s with a
  // stored 1.5 becomes 90 s. The product overwrites startingTime, so running this twice on one
  // instance would scale it twice.
  const float multiplier = SaveManager::GetFloat(SaveKeys::TIME_MULTIPLIER_KEY, kTimeMultiplierDefault);
  consecutiveMatches = 0;
  consecutiveMismatches = 0;
  remainingAttempts = maxAttempts;
  startingTime = startingTime * multiplier;
  currentTime = startingTime;

  // Both displays read currentTime and remainingAttempts, so they are drawn only after those are
  // set.
  UpdateTimerDisplay();
  UpdateAttemptsDisplay();

  if (!timeChangeFeedbackParent && timerText) timeChangeFeedbackParent = timerText->Node().Parent();

  pf::Log::Info(pf::Format(kGameStarted, totalPairs, startingTime, maxAttempts));
}

void GameManager::OnEnable() {
  // The events are static members of Flipper and outlive the scene, while the handlers capture
  // this. The ids are kept so that OnDisable can remove exactly these two.
  matchedSub_ = Flipper::SubscribeCardsMatched([this](std::int32_t cardID) { OnPairMatched(cardID); });
  mismatchSub_ = Flipper::SubscribeMismatch([this](std::int32_t a, std::int32_t b) { OnCardMismatch(a, b); });
}

void GameManager::OnDisable() {
  Flipper::UnsubscribeCardsMatched(matchedSub_);
  Flipper::UnsubscribeMismatch(mismatchSub_);
  matchedSub_ = 0;
  mismatchSub_ = 0;
}

// ---------------------------------------------------------------------------------
// Countdown

void GameManager::OnUpdate() {
  if (gameOver) return;
  currentTime -= pf::Time::DeltaTime();
  UpdateTimerDisplay();
  // Comes before the check for the end: if the warning starts in the very frame in which time runs
  // out, LoseGame below still stops it.
  UpdateTimerWarning();
  if (currentTime <= 0.0f) {
    // The draw above may have used a time just below zero, where rounding down gives -1 for both
    // minutes and seconds. Clamping and drawing again leaves 00:00 on the label.
    currentTime = 0.0f;
    UpdateTimerDisplay();
    LoseGame(kTimeUp);
  }
}

void GameManager::UpdateTimerWarning() {
  pf::AudioSource* source = audioSource.Get();
  // isTimerWarning turns a condition that holds for many frames into a single start, so the loop
  // is not restarted on every update. It is set even when there is no clip or source to play.
  if (currentTime <= timerWarningThreshold && !isTimerWarning) {
    isTimerWarning = true;
    if (timerWarningSound != nullptr && source != nullptr) {
      source->SetLoop(true);
      source->SetClip(timerWarningSound);
      // The effect volume alone: the listener already carries the master volume.
      if (GlobalAudioController* audio = GlobalAudioController::Instance()) source->SetVolume(audio->GetSFXVolume());
      source->Play();
    }
  } else if (currentTime > timerWarningThreshold && isTimerWarning) {
    // A reward can lift the clock back over the threshold: with a threshold of 10, 9.5 s plus 3 s
    // gives 12.5 s and ends the warning. It starts again when the time next drops to 10.
    isTimerWarning = false;
    // The source is stopped only while it still holds the warning clip, so another clip set on it
    // would be left alone.
    if (source != nullptr && source->GetClip() == timerWarningSound) {
      source->Stop();
      source->SetLoop(false);
      source->SetClip(nullptr);
    }
  }
}

// Ends the loop for good when the game ends. It relies on the caller having set gameOver first,
// because OnUpdate then no longer reaches UpdateTimerWarning, which could start the loop again.
void GameManager::StopWarningLoop() {
  pf::AudioSource* source = audioSource.Get();
  if (source != nullptr && source->GetClip() == timerWarningSound) {
    source->Stop();
    source->SetLoop(false);
  }
}

// ---------------------------------------------------------------------------------
// Card events

void GameManager::OnCardMismatch(int /*cardID1*/, int /*cardID2*/) {
  // Flipper reports a wrong pair only if one of its cards was compared before, so turning up two
  // new cards costs no attempt and does not break a match streak.
  if (gameOver) return;
  PlayGameSound(mismatchSound);
  consecutiveMatches = 0;
  consecutiveMismatches += 1;
  remainingAttempts -= 1;
  UpdateAttemptsDisplay();
  // Tested before the time penalty, so a mismatch that uses up the attempts ends the game with
  // that reason and takes no time. The test is for below one, not for exactly zero, since matches
  // lower the same count.
  if (remainingAttempts < 1) {
    LoseGame(kOutOfAttempts);
    return;
  }
  if (consecutiveMismatches < 2) return;
  // The first mismatch of a streak is free. With the defaults the second costs 2 + 1 * 0 = 2 s,
  // the third 3 s and the fourth 4 s.
  const float penalty = initialTimePenalty + penaltyIncrement * static_cast<float>(consecutiveMismatches - 2);
  currentTime -= penalty;
  ShowTimeChangeFeedback(-penalty, false);
  pf::Log::Info(pf::Format(kPenalty, penalty, consecutiveMismatches));
  // Ends the game here instead of leaving it to the next OnUpdate, which would log the plain
  // time-up reason. With 1.5 s left, a penalty of 2 s gives -0.5, which is clamped and shown as
  // 00:00.
  if (currentTime <= 0.0f) {
    currentTime = 0.0f;
    UpdateTimerDisplay();
    LoseGame(kTimeUpByPenalties);
  } else {
    UpdateTimerDisplay();
  }
}

void GameManager::OnPairMatched(int /*cardID*/) {
  // Flipper raises this event half a second after the second card has turned. If the clock runs
  // out in between, the pair no longer counts, even if it was the last one.
  if (gameOver) return;
  PlayGameSound(matchSound);
  consecutiveMatches += 1;
  // Each handler clears the other's streak, so after any counted event at least one of the two
  // streaks is zero.
  consecutiveMismatches = 0;
  remainingAttempts -= 1;
  UpdateAttemptsDisplay();
  matchedPairs += 1;
  pf::Log::Info(pf::Format(kPairMatched, matchedPairs, totalPairs));
  if (consecutiveMatches >= 2) {
    // Mirrors the penalty: with the defaults the second match in a row earns 3 s, the third 4 s
    // and the fifth 6 s. The first earns nothing.
    const float reward = initialTimeReward + rewardIncrement * static_cast<float>(consecutiveMatches - 2);
    currentTime += reward;
    ShowTimeChangeFeedback(reward, true);
    pf::Log::Info(pf::Format(kReward, reward, consecutiveMatches));
    UpdateTimerDisplay();
  }
  if (matchedPairs >= totalPairs) WinGame();
}

// ---------------------------------------------------------------------------------
// The end of a game

void GameManager::WinGame() {
  if (gameOver) return;
  // Set before anything else, so that neither the clock nor a further card event can start a
  // second ending.
  gameOver = true;
  pf::Log::Info(kGameWon);
  StopWarningLoop();
  SaveManager::SetInt(SaveKeys::LevelCompletedKey(levelId), 1);
  // Winning level 3 unlocks level 4 here, but gallery image 3 below: the image shares the ID of
  // the level just won.
  LevelUnlockManager::UnlockLevel(levelId + 1);
  if (!galleryManager) galleryManager = pf::World::Current().FindFirst<GalleryManager>();
  if (galleryManager) galleryManager->UnlockImage(levelId);
  // Called after the changes above and before the routine begins its wait, so saving does not
  // depend on the win panel ever being shown.
  SaveManager::Save();
  StartRoutine(ShowWin());
}

void GameManager::LoseGame(const std::string& reason) {
  if (gameOver) return;
  gameOver = true;
  // The reason goes to the log only; the lose panel is the same for every kind of loss.
  pf::Log::Info(kGameLost + reason);
  StopWarningLoop();
  StartRoutine(ShowLose());
}

void GameManager::UnlockGalleryImage() {
  if (!galleryManager) {
    galleryManager = pf::World::Current().FindFirst<GalleryManager>();
    if (!galleryManager) {
      pf::Log::Warning(kNoGallery);
      return;
    }
  }
  galleryManager->UnlockImage(levelId);
  SaveManager::Save();
  pf::Log::Info(pf::Format(kGalleryUnlocked, levelId));
}

// Reads the key that WinGame sets. A key never written falls back to 0 and counts as not
// completed.
bool GameManager::IsLevelCompleted() const { return SaveManager::GetInt(SaveKeys::LevelCompletedKey(levelId), 0) == 1; }

void GameManager::RestartGame() {
  pf::SceneLoader& loader = pf::SceneLoader::Current();
  loader.LoadScene(loader.ActiveSceneBuildIndex());
}

// ---------------------------------------------------------------------------------
// Sounds

void GameManager::PlayGameSound(const pf::AudioClip* clip) {
  if (clip == nullptr) return;
  // The controller is preferred; the manager's own source is the fallback when there is none.
  if (GlobalAudioController* audio = GlobalAudioController::Instance()) {
    audio->PlaySFX(clip, kSoundScale);
  } else if (pf::AudioSource* source = audioSource.Get()) {
    source->PlayOneShot(clip);  // beside a looping warning, never instead of it
  }
}

void GameManager::PlayThroughController(const pf::AudioClip* clip) {
  if (GlobalAudioController* audio = GlobalAudioController::Instance()) audio->PlaySFX(clip, kSoundScale);
}

void GameManager::PlayMatchSound() { PlayThroughController(matchSound); }
void GameManager::PlayMismatchSound() { PlayThroughController(mismatchSound); }
void GameManager::PlayWinSound() { PlayThroughController(winSound); }
void GameManager::PlayLoseSound() { PlayThroughController(loseSound); }
void GameManager::PlayTimerWarningSound() { PlayThroughController(timerWarningSound); }

pf::AudioSource* GameManager::OwnAudioSource() const { return audioSource.Get(); }

// ---------------------------------------------------------------------------------
// Displays

void GameManager::UpdateTimerDisplay() {
  pf::TextLabel* label = timerText.Get();
  if (label == nullptr) return;
  // Both parts are rounded down: 75.9 s shows 01:15, and the last second shows 00:00 while the
  // game is still running.
  const int minutes = static_cast<int>(std::floor(currentTime / 60.0f));
  const int seconds = static_cast<int>(std::floor(std::fmod(currentTime, 60.0f)));
  label->SetText(pf::Format(kTimerPattern, minutes, seconds));
  // The same inclusive comparison as in UpdateTimerWarning, so the red colour and the warning
  // sound begin at the same value.
  label->SetColor(currentTime <= timerWarningThreshold ? kRed : kWhite);
}

void GameManager::UpdateAttemptsDisplay() {
  pf::TextLabel* label = attemptsText.Get();
  if (label == nullptr) return;
  label->SetText(pf::Format(kAttemptsPattern, remainingAttempts));
  label->SetColor(remainingAttempts <= kAttemptsWarning ? kRed : kWhite);
}

void GameManager::ShowTimeChangeFeedback(float timeChange, bool isReward) {
  pf::TextLabel* timer = timerText.Get();
  if (timeChangePrefab == nullptr || timer == nullptr) return;
  pf::SceneNode* parent = timer->Node().Parent();
  pf::SceneNode* copy = pf::SceneLoader::Current().Instantiate(*timeChangePrefab, parent);
  if (copy == nullptr) return;  // the loader has reported the bad template
  pf::LayoutRect* timerRect = timer->GetBehaviour<pf::LayoutRect>();
  if (pf::LayoutRect* rect = copy->GetBehaviour<pf::LayoutRect>(); rect != nullptr && timerRect != nullptr) {
    // The copy goes right of the timer at the same height: a label at x 100 with a width of 160
    // puts it at 100 + 160 + 20 = 280.
    const pf::Vec2 at = timerRect->AnchoredPosition();
    rect->SetAnchoredPosition({at.x + timerRect->SizeDelta().x + kFeedbackGap, at.y});
  }
  pf::TextLabel* label = copy->GetBehaviour<pf::TextLabel>();
  if (label == nullptr) return;  // left standing where it was placed
  // The sign of the value picks the pattern and isReward picks the colour, so callers must keep
  // the two in step: positive with true, negative with false.
  label->SetText(pf::Format(timeChange > 0.0f ? kRewardPattern : kPenaltyPattern, timeChange));
  label->SetColor(isReward ? kGreen : kRed);
  StartRoutine(AnimateFeedback(copy, label));
}

pf::Routine GameManager::AnimateFeedback(pf::Ref<pf::SceneNode> feedbackObj, pf::Ref<pf::TextLabel> feedbackText) {
  float elapsed = 0.0f;
  const pf::Vec3 start = feedbackObj ? feedbackObj->LocalPosition() : pf::Vec3{};
  const pf::Vec3 end{start.x, start.y + kFeedbackRise, start.z};
  // A duration of zero or less skips the loop, so the divisions inside are never reached and the
  // copy is removed at once. The loop also ends if the node disappears while the routine waits.
  while (elapsed < feedbackDuration && feedbackObj) {
    const float t = std::clamp(elapsed / feedbackDuration, 0.0f, 1.0f);
    feedbackObj->SetLocalPosition({start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t,
                                   start.z + (end.z - start.z) * t});
    const float half = feedbackDuration * 0.5f;
    // Opaque for the first half, then faded in a straight line. With a duration of 1.5 s, half is
    // 0.75 s, and at 1.125 s the alpha is 1 - 0.375 / 0.75 = 0.5.
    if (elapsed > half && feedbackText) {
      const pf::Color c = feedbackText->GetColor();
      feedbackText->SetColor(c.WithAlpha(1.0f - (elapsed - half) / half));
    }
    // Advanced after drawing, so the first step shows the copy exactly at its start position.
    elapsed += pf::Time::DeltaTime();
    co_await pf::NextFrame();
  }
  if (pf::SceneNode* node = feedbackObj.Get()) {
    // Hidden first: removal waits for the end of the frame, after this frame is drawn.
    node->SetActive(false);
    pf::World::Current().Destroy(node);
  }
}

pf::Routine GameManager::ShowWin() {
  co_await pf::WaitSeconds(kEndDelay);
  PlayGameSound(winSound);
  pf::SceneNode* panel = winPanel.Get();
  // The sound has already played, but without a panel the routine ends here: neither the unlock
  // animation nor OnLevelComplete is run.
  if (panel == nullptr) co_return;
  panel->SetActive(true);
  if (UnlockAnimation* unlock = panel->GetBehaviourInChildren<UnlockAnimation>()) unlock->PlayUnlockAnimation();
  if (LevelManager* level = pf::World::Current().FindFirst<LevelManager>()) level->OnLevelComplete();
  // The level manager may have changed the scene; look the panel up again.
  if (pf::SceneNode* shown = winPanel.Get()) {
    if (pf::AlphaGroup* group = shown->GetBehaviour<pf::AlphaGroup>()) {
      // Made transparent right away, so the panel does not depend on when the fade routine takes
      // its first step.
      group->SetAlpha(0.0f);
      StartRoutine(FadeInPanel(group));
    }
  }
}

pf::Routine GameManager::ShowLose() {
  co_await pf::WaitSeconds(kEndDelay);
  PlayGameSound(loseSound);
  pf::SceneNode* panel = losePanel.Get();
  if (panel == nullptr) co_return;
  panel->SetActive(true);
  if (pf::AlphaGroup* group = panel->GetBehaviour<pf::AlphaGroup>()) {
    group->SetAlpha(0.0f);
    StartRoutine(FadeInPanel(group));
  }
}

pf::Routine GameManager::FadeInPanel(pf::Ref<pf::AlphaGroup> canvasGroup) {
  const float duration = kPanelFadeDuration;
  float elapsed = 0.0f;
  // The reference is tested on every pass because the panel can be gone after a wait.
  while (elapsed < duration && canvasGroup) {
    canvasGroup->SetAlpha(std::clamp(elapsed / duration, 0.0f, 1.0f));
    elapsed += pf::Time::DeltaTime();
    co_await pf::NextFrame();
  }
  // The loop usually ends short of full opacity: frames of 0.2 s set 0, 0.4 and 0.8, then 0.6 s is
  // past the duration. This line supplies the final 1.
  if (canvasGroup) canvasGroup->SetAlpha(1.0f);
}

}  // namespace game
