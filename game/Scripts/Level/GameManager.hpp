#pragma once
#include <string>
#include <vector>

#include "engine/core/EventList.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Routine.hpp"

namespace pf {
class AlphaGroup;
class AudioClip;
class AudioSource;
class SceneNode;
class Template;
class TextLabel;
}  // namespace pf

namespace game {

class Flipper;
class GalleryManager;

// Runs one level: counts its pairs, scales its starting time by the stored difficulty
// multiplier, counts the time down with a looping warning near the end, and turns the
// cards' match and mismatch events into attempts, streak rewards and penalties. Finding
// the last pair wins (completion key, next level, gallery picture, then the win panel);
// running out of time or attempts loses (the lose panel; nothing is saved). Once the game
// is over every later event is ignored; a new game is a reload of the scene.
class GameManager : public pf::Behaviour {
  PF_BEHAVIOUR(GameManager, pf::Behaviour)
 public:
  // --- scene-configured ------------------------------------------------------------
  // UI Panels: hidden at set-up, shown 0.5 s after the end; an AlphaGroup on the root
  // fades them in. The win panel may hold an UnlockAnimation.
  pf::Ref<pf::SceneNode> winPanel;
  pf::Ref<pf::SceneNode> losePanel;
  // Audio; any may be unset.
  const pf::AudioClip* winSound = nullptr;
  const pf::AudioClip* loseSound = nullptr;
  const pf::AudioClip* timerWarningSound = nullptr;  // looped while the warning is on
  const pf::AudioClip* matchSound = nullptr;
  const pf::AudioClip* mismatchSound = nullptr;
  // Game Settings: used only to count pairs at set-up; every active card when empty.
  std::vector<pf::Ref<Flipper>> allCards;
  // Timer Settings. startingTime is replaced by itself times the multiplier at set-up.
  float startingTime = 60.0f;
  pf::Ref<pf::TextLabel> timerText;
  float timerWarningThreshold = 10.0f;
  // Time Feedback: a template whose root has a LayoutRect and a TextLabel; copies float
  // up beside the timer label, under the timer label's parent.
  const pf::Template* timeChangePrefab = nullptr;
  pf::Ref<pf::SceneNode> timeChangeFeedbackParent;  // filled at set-up when empty; not read
  float feedbackDuration = 1.5f;
  // Match Limit Settings: every match and every reported mismatch uses one attempt.
  int maxAttempts = 15;
  pf::Ref<pf::TextLabel> attemptsText;
  // Penalty Settings: the second mismatch in a row costs initialTimePenalty, each further
  // one penaltyIncrement more.
  float initialTimePenalty = 2.0f;
  float penaltyIncrement = 1.0f;
  // Reward Settings: the second match in a row earns initialTimeReward, each further one
  // rewardIncrement more.
  float initialTimeReward = 3.0f;
  float rewardIncrement = 1.0f;
  // Gallery Integration: searched in the loaded scenes when unset.
  pf::Ref<GalleryManager> galleryManager;
  int levelId = 0;

  // --- operations -------------------------------------------------------------------
  // Whether "Level_{levelId}_Completed" holds 1.
  bool IsLevelCompleted() const;
  // Loads the active scene again by its build index; the new instance starts afresh.
  void RestartGame();
  // One play of the clip through the global audio controller; nothing without one.
  void PlayMatchSound();
  void PlayMismatchSound();
  void PlayWinSound();
  void PlayLoseSound();
  void PlayTimerWarningSound();

  // --- read-only state, for displays and tests -------------------------------------------
  int TotalPairs() const { return totalPairs; }
  int MatchedPairs() const { return matchedPairs; }
  float CurrentTime() const { return currentTime; }
  int RemainingAttempts() const { return remainingAttempts; }
  bool IsGameOver() const { return gameOver; }
  bool IsTimerWarning() const { return isTimerWarning; }
  int ConsecutiveMatches() const { return consecutiveMatches; }
  int ConsecutiveMismatches() const { return consecutiveMismatches; }
  pf::AudioSource* OwnAudioSource() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  friend struct GameManagerProbe;  // tests raise the card events directly

  // Rules.
  void OnPairMatched(int cardID);
  void OnCardMismatch(int cardID1, int cardID2);
  void WinGame();
  void LoseGame(const std::string& reason);
  void UnlockGalleryImage();
  void UpdateTimerWarning();
  void StopWarningLoop();
  void PlayGameSound(const pf::AudioClip* clip);
  void PlayThroughController(const pf::AudioClip* clip);

  // Displays and presentation.
  void UpdateTimerDisplay();
  void UpdateAttemptsDisplay();
  void ShowTimeChangeFeedback(float timeChange, bool isReward);
  pf::Routine AnimateFeedback(pf::Ref<pf::SceneNode> feedbackObj, pf::Ref<pf::TextLabel> feedbackText);
  pf::Routine ShowWin();
  pf::Routine ShowLose();
  pf::Routine FadeInPanel(pf::Ref<pf::AlphaGroup> canvasGroup);

  int totalPairs = 0;
  int matchedPairs = 0;
  pf::Ref<pf::AudioSource> audioSource;
  float currentTime = 0.0f;
  int remainingAttempts = 0;
  bool gameOver = false;
  bool isTimerWarning = false;
  int consecutiveMatches = 0;
  int consecutiveMismatches = 0;

  pf::SubscriptionId matchedSub_ = 0;
  pf::SubscriptionId mismatchSub_ = 0;
};

}  // namespace game
