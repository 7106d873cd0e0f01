/*
 * Runs the audio controller in the engine harness and checks the volumes it hands out, the lines
 * it logs, its single instance across scene loads and the child nodes that play effects. Volumes
 * combine by multiplication: the listener gets the master volume, the music source music times
 * master, and other sources effects times master. Tests that need stored volumes write them before
 * Open, because the controller reads them when it starts. Open loads the menu scene and keeps the
 * instance for later calls.
 */
#include "game/Scripts/Audio/GlobalAudioController.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/save/SaveVault.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

// A button sound source first (so it is live when the controller starts), then the
// controller's node with its music source.
constexpr const char* kMenuScene = R"({"nodes": [
  {"name": "Button", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
  {"name": "Audio", "id": "audio", "components": [
    {"type": "AudioSource", "fields": {"playOnAwake": false}},
    {"type": "GlobalAudioController", "fields": {"musicAudioSource": "@audio", "backgroundMusic": "music_main"}}]}]})";

// Has no controller of its own, so whatever happens to its source is the work of the one that
// survived the load.
constexpr const char* kOtherScene = R"({"nodes": [
  {"name": "Other", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]}]})";

class AudioControllerTest : public ::testing::Test {
 protected:
  // An empty value leaves the key absent, which makes the controller fall back to its default of
  // 1.
  void Store(const char* key, std::optional<float> value) {
    if (value) pf::SaveVault::Current().SetFloat(key, *value);
  }
  void Open() {
    ASSERT_TRUE(h.LoadText("Menu", kMenuScene));
    controller = GlobalAudioController::Instance();
    ASSERT_NE(controller, nullptr);
  }
  // The path must name an existing node, since the result of Find is used unchecked; a node
  // without a source gives null.
  pf::AudioSource* SourceOn(const std::string& path) { return h.Find(path)->GetBehaviour<pf::AudioSource>(); }
  pf::AudioSource* Music() { return SourceOn("Audio"); }
  std::vector<std::string> ControllerLines() {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, so this keeps the lines
    // that begin with the controller's tag.
    for (const std::string& m : h.Log().Messages())
      if (m.rfind("[GlobalAudioController]", 0) == 0) out.push_back(m);
    return out;
  }

  pf::test::EngineHarness h;
  // Null until Open has run.
  GlobalAudioController* controller = nullptr;
};

struct VolumeCase {
  const char* name;
  std::optional<float> master, music, sfx;  // stored before the start; none: absent
  // The volumes expected after the start, for the listener, the controller's own source and the
  // button's source.
  float listener, musicSource, otherSource;
};

class AudioControllerVolumes : public AudioControllerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioControllerVolumes, StoredVolumesReachListenerMusicAndOtherSources) {
  const VolumeCase& c = GetParam();
  Store("MasterVolume", c.master);
  Store("MusicVolume", c.music);
  Store("SFXVolume", c.sfx);
  Open();
  EXPECT_FLOAT_EQ(pf::AudioListener::Volume(), c.listener);
  EXPECT_FLOAT_EQ(Music()->GetVolume(), c.musicSource);
  EXPECT_FLOAT_EQ(SourceOn("Button")->GetVolume(), c.otherSource);
  EXPECT_TRUE(Music()->IsPlaying());
  EXPECT_TRUE(Music()->IsLooping());
}

INSTANTIATE_TEST_SUITE_P(Stores, AudioControllerVolumes,
                         ::testing::Values(VolumeCase{"Fresh", {}, {}, {}, 1.0f, 1.0f, 1.0f},
                                           VolumeCase{"MasterHalfMusic08", 0.5f, 0.8f, {}, 0.5f, 0.4f, 0.5f},
                                           VolumeCase{"AllThree", 0.8f, 0.5f, 0.25f, 0.8f, 0.4f, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioControllerTest, BootLinesComeInTheirOrderWithMusicAndEffectsAppliedTwice) {
  Open();
  // The last line is the scene-loaded reapplication, which follows the creation.
  const std::string music = "[GlobalAudioController] Applying Music Volume: 1 (Music: 1, Master: 1)";
  const std::string sfx = "[GlobalAudioController] Applying SFX Volume to Button: 1 (SFX: 1, Master: 1)";
  // The comparison is exact, so an added, dropped or moved controller line fails here. The closing
  // line is for effects alone: the reapplication after a scene load logs no music line.
  EXPECT_EQ(ControllerLines(),
            (std::vector<std::string>{
                music, sfx, music, sfx,
                "[GlobalAudioController] Before music playback check. backgroundMusic: music_main, musicAudioSource: assigned",
                "[GlobalAudioController] Attempting to play background music. Clip: music_main, Volume: 1",
                "[GlobalAudioController] Playing background music.",
                "[GlobalAudioController] Boot - GlobalAudioController initialized and persisted.", sfx}));
  // Taken unfiltered, to show that the three stored volumes are read before anything else is
  // logged.
  const std::vector<std::string> all = h.Log().Messages();
  // Stops the test here if there are too few lines, since the checks below index into them.
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[0], "[SaveManager] Get Float - Key: MasterVolume, Value: 1, Default: 1");
  EXPECT_EQ(all[1], "[SaveManager] Get Float - Key: MusicVolume, Value: 1, Default: 1");
  EXPECT_EQ(all[2], "[SaveManager] Get Float - Key: SFXVolume, Value: 1, Default: 1");
}

// The scene gives the controller neither references nor sibling components, so the source and the
// listener found on its node were added by the controller.
TEST_F(AudioControllerTest, WithoutSourceListenerOrMusicItAttachesThemAndPlaysNothing) {
  ASSERT_TRUE(h.LoadText("Menu", R"({"nodes": [{"name": "Bare", "components": [{"type": "GlobalAudioController"}]}]})"));
  pf::SceneNode* node = h.Find("Bare");
  ASSERT_NE(node->GetBehaviour<pf::AudioSource>(), nullptr);
  EXPECT_NE(node->GetBehaviour<pf::AudioListener>(), nullptr);
  EXPECT_FALSE(node->GetBehaviour<pf::AudioSource>()->IsPlaying());
  // The source counts as assigned although the scene left the field out: the attached one has
  // taken its place. Only the clip is missing, and that is what keeps the music off.
  EXPECT_TRUE(h.Log().Contains(
      "[GlobalAudioController] Before music playback check. backgroundMusic: null, musicAudioSource: assigned"));
  EXPECT_FALSE(h.Log().ContainsPart("Attempting to play"));
}

// The source stands after the controller in the component list, so the music must not depend on
// the source being set up first.
TEST_F(AudioControllerTest, MusicSourceAuthoredAfterTheControllerStillPlays) {
  ASSERT_TRUE(h.LoadText("Menu", R"({"nodes": [{"name": "Audio", "id": "audio", "components": [
      {"type": "GlobalAudioController", "fields": {"musicAudioSource": "@audio", "backgroundMusic": "music_main"}},
      {"type": "AudioSource", "fields": {"playOnAwake": false}}]}]})"));
  EXPECT_TRUE(Music()->IsPlaying());
  EXPECT_TRUE(Music()->IsLooping());
}

// Uses the game's own scenes and a harness of its own instead of the fixture's small scenes.
TEST(AudioControllerContent, MenuToLevelSelectAndBackKeepsOneControllerAndItsMusic) {
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadScene("MainMenu"));
  GlobalAudioController* first = GlobalAudioController::Instance();
  ASSERT_NE(first, nullptr);
  // Held across both scene changes, which works only because the controller's node outlives the
  // scene it came from.
  const pf::AudioSource* music = first->Node().GetBehaviour<pf::AudioSource>();
  ASSERT_TRUE(music->IsPlaying());
  h.Step(2);
  ASSERT_TRUE(h.Click("Canvas/Play"));
  // The click's scene change has taken effect after these frames, as the next check requires.
  h.Step(2);
  ASSERT_EQ(h.Loader().ActiveSceneName(), "LevelSelect");
  EXPECT_TRUE(music->IsPlaying());
  const float before = music->Time();
  ASSERT_TRUE(h.Click("Canvas/Back"));
  h.Step(2);
  ASSERT_EQ(h.Loader().ActiveSceneName(), "MainMenu");
  // The menu scene brings its own controller each time it loads; the newcomer finds the first one
  // and removes itself.
  EXPECT_TRUE(h.Log().Contains("[GlobalAudioController] Duplicate instance detected. Destroying GlobalAudio."));
  EXPECT_EQ(GlobalAudioController::Instance(), first);
  EXPECT_EQ(h.GetWorld().FindAll<GlobalAudioController>().size(), 1u);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_GT(music->Time(), before) << "the music was not restarted";
}

TEST_F(AudioControllerTest, EffectPlaysOnAChildThatGoesAClipLengthAndATenthLater) {
  Store("SFXVolume", 0.5f);
  Store("MasterVolume", 0.8f);
  Open();
  h.Step(3);
  const pf::AudioClip click("Click", "", 2.0f);
  // Cleared so that the effect's line can be compared as the entire log.
  h.Log().Clear();
  controller->PlaySFX(&click);
  // The effect gets a child node under the controller, named after its clip.
  pf::SceneNode* effect = h.Find("Audio/SFX_Click");
  ASSERT_NE(effect, nullptr);
  pf::AudioSource* source = effect->GetBehaviour<pf::AudioSource>();
  // Effects 0.5 times master 0.8, with the scale left at its default of 1.
  EXPECT_FLOAT_EQ(source->GetVolume(), 0.4f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(source->IsLooping());
  EXPECT_EQ(h.Log().Messages(), std::vector<std::string>{
                                    "[GlobalAudioController] Playing SFX: Click at volume: 0.4 (SFX: 0.5, Master: 0.8, Scale: 1)"});
  // The node should last 2 s plus 0.1 s. At 60 frames a second, 125 frames are just short of that
  // and the 126th reaches it.
  h.Step(125);  // 2.083 s
  EXPECT_NE(h.Find("Audio/SFX_Click"), nullptr);
  h.Step(1);  // 2.1 s
  EXPECT_EQ(h.Find("Audio/SFX_Click"), nullptr);
}

// A null clip must be turned away before a child is made or a line is logged.
TEST_F(AudioControllerTest, EffectWithoutClipDoesNothing) {
  Open();
  const std::size_t children = h.Find("Audio")->ChildCount();
  h.Log().Clear();
  controller->PlaySFX(nullptr);
  EXPECT_EQ(h.Find("Audio")->ChildCount(), children);
  EXPECT_TRUE(h.Log().Messages().empty());
}

TEST_F(AudioControllerTest, EffectOutlivesASceneLoadAndLosesItsScaleOnReapplication) {
  Open();
  const pf::AudioClip click("Click", "", 2.0f);
  // The scale 0.5 multiplies the effects volume for this one effect, so it starts at 1 x 1 x 0.5.
  controller->PlaySFX(&click, 0.5f);
  EXPECT_FLOAT_EQ(h.Find("Audio/SFX_Click")->GetBehaviour<pf::AudioSource>()->GetVolume(), 0.5f);
  // The effect hangs below the persistent controller and so survives the load. The reapplication
  // then treats it like any other source and writes effects times master, without the scale, which
  // gives 1.
  ASSERT_TRUE(h.LoadText("Other", kOtherScene));
  pf::SceneNode* effect = h.Find("Audio/SFX_Click");
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->GetBehaviour<pf::AudioSource>()->IsPlaying());
  EXPECT_FLOAT_EQ(effect->GetBehaviour<pf::AudioSource>()->GetVolume(), 1.0f);
}

// The new source gets 0.5 without any call from the test, while the music source is left out of
// the effects volume and stays at 1.
TEST_F(AudioControllerTest, SceneLoadGivesTheNewScenesSourcesTheEffectVolume) {
  Store("SFXVolume", 0.5f);
  Open();
  ASSERT_TRUE(h.LoadText("Other", kOtherScene));
  EXPECT_FLOAT_EQ(SourceOn("Other")->GetVolume(), 0.5f);
  EXPECT_FLOAT_EQ(Music()->GetVolume(), 1.0f);
  EXPECT_TRUE(Music()->IsPlaying());
}

TEST_F(AudioControllerTest, SetVolumesApplyAtOnceAndAreStored) {
  Open();
  controller->SetSFXVolume(0.5f);
  EXPECT_FLOAT_EQ(SourceOn("Button")->GetVolume(), 0.5f);
  // The effects setter must not touch the music source.
  EXPECT_FLOAT_EQ(Music()->GetVolume(), 1.0f);
  EXPECT_FLOAT_EQ(controller->GetSFXVolume(), 0.5f);
  controller->SetMusicVolume(0.6f);
  EXPECT_FLOAT_EQ(Music()->GetVolume(), 0.6f);
  // The master volume affects everything at once: the listener gets 0.5, the music 0.6 x 0.5 = 0.3
  // and the button 0.5 x 0.5 = 0.25.
  controller->SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(pf::AudioListener::Volume(), 0.5f);
  EXPECT_FLOAT_EQ(Music()->GetVolume(), 0.3f);
  EXPECT_FLOAT_EQ(SourceOn("Button")->GetVolume(), 0.25f);
  pf::SaveVault& vault = pf::SaveVault::Current();
  EXPECT_FLOAT_EQ(vault.GetFloat("SFXVolume"), 0.5f);
  EXPECT_FLOAT_EQ(vault.GetFloat("MusicVolume"), 0.6f);
  EXPECT_FLOAT_EQ(vault.GetFloat("MasterVolume"), 0.5f);
  // The setters also save, so nothing is left pending in the vault.
  EXPECT_FALSE(vault.HasUnsavedChanges());
}

TEST_F(AudioControllerTest, WithTheMusicSourceGoneEffectVolumeChangesNoSourceButIsStored) {
  Open();
  // Removes the source component but leaves the controller and its node in place; the following
  // frame lets the removal finish.
  h.GetWorld().Destroy(Music());
  h.Step(1);
  controller->SetSFXVolume(0.3f);
  // Without a music source the new volume is not passed on, so the button keeps 1, yet the value
  // is still stored.
  EXPECT_FLOAT_EQ(SourceOn("Button")->GetVolume(), 1.0f);
  EXPECT_FLOAT_EQ(pf::SaveVault::Current().GetFloat("SFXVolume"), 0.3f);
}

TEST_F(AudioControllerTest, DuplicateRemovesItselfAndTheFirstKeepsItsMusicPlaying) {
  Open();
  // Half a second of playing, so that a restart would show as a smaller time.
  h.Step(30);
  // Fetched before the second load, which brings in another node named Audio and would make the
  // path ambiguous.
  const pf::AudioSource* music = Music();
  const float playedBefore = music->Time();
  ASSERT_GT(playedBefore, 0.0f);
  // Drops the first controller's boot line, so that the search below can only find one from the
  // duplicate.
  h.Log().Clear();
  ASSERT_TRUE(h.LoadText("Menu", kMenuScene));
  EXPECT_TRUE(h.Log().Contains("[GlobalAudioController] Duplicate instance detected. Destroying Audio."));
  EXPECT_FALSE(h.Log().ContainsPart("Boot -"));
  // The duplicate is gone after this frame, so the count that follows must be one.
  h.Step(1);
  EXPECT_EQ(GlobalAudioController::Instance(), controller);
  EXPECT_EQ(h.GetWorld().FindAll<GlobalAudioController>().size(), 1u);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_GT(music->Time(), playedBefore) << "the music was not restarted";
  EXPECT_FLOAT_EQ(music->GetVolume(), 1.0f);
}

}  // namespace
}  // namespace game
