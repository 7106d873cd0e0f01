/*
 * Fixes the rules of sound playback as the game sees them, using the null backend so that no
 * device is needed. Time moves only when a test steps the world, so positions and end times can be
 * worked out from the number of frames. Tests act on sources, the listener or the world and then
 * read the result from the sources, the list of live voices and the one-shot records. The last
 * test builds its own worlds because it tears world and audio system down in both orders.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/scene/World.hpp"

namespace pf::test {
namespace {

constexpr float kFrame = 1 / 60.f;

class AudioTest : public ::testing::Test {
 protected:
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }
  AudioSource* NewSource(const char* name) { return world.CreateNode(name)->AddBehaviour<AudioSource>(); }

  World world;
  // Created after the world it serves and before the first source, which relies on the order of
  // these members.
  std::unique_ptr<AudioSystem> audio = AudioSystem::Create(world, true);
  AudioClip click{"Click", "", 2.0f};
  AudioClip music{"Music", "", 1.0f};
  AudioSource* source = NewSource("source");
};

TEST_F(AudioTest, HeadlessRunsTheNullBackend) {
  EXPECT_EQ(AudioSystem::Current(), audio.get());
  EXPECT_EQ(audio->BackendName(), "null");
  EXPECT_TRUE(audio->IsSilent());
  EXPECT_EQ(world.FindAll<AudioSource>(), (std::vector<AudioSource*>{source}));
}

TEST_F(AudioTest, OneShotPlaysForItsClipLengthThenEnds) {
  Step(6);
  source->SetVolume(0.8f);
  source->PlayOneShot(&click, 0.5f);
  ASSERT_EQ(audio->OneShots().size(), 1u);
  // The record outlives its voice: when the sound ends, the voice leaves the list but this entry
  // stays with its playing flag cleared.
  const OneShotRecord& shot = audio->OneShots()[0];
  EXPECT_EQ(shot.clip, &click);
  // The source's 0.8 times the shot's own 0.5.
  EXPECT_FLOAT_EQ(shot.volume, 0.4f);
  EXPECT_NEAR(shot.startTime, 0.1, 1e-6);
  // Six frames put the start at 0.1 seconds, and the clip's 2 seconds are added to that.
  EXPECT_NEAR(shot.endTime, 2.1, 1e-6);
  EXPECT_FALSE(source->IsPlaying()) << "one-shots are not the source's clip";
  // 119 frames are just short of the clip's 2 seconds, so the single step further down pins the
  // end to the exact frame.
  Step(119);
  EXPECT_TRUE(shot.playing);
  ASSERT_EQ(audio->Voices().size(), 1u);
  EXPECT_NEAR(audio->Voices()[0].position, 119 / 60.0, 1e-4);
  Step(1);
  EXPECT_FALSE(shot.playing);
  EXPECT_TRUE(audio->Voices().empty());
}

struct LoopCase {
  const char* name;
  bool loop;
  bool playingAfter;
  float time;
};

class AudioLoopTest : public AudioTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(AudioLoopTest, LoopingSourceKeepsPlayingOthersStopAtTheEnd) {
  source->SetClip(&music);
  source->SetLoop(GetParam().loop);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // 150 frames are 2.5 seconds of a one-second clip. The loop is then 0.5 into its third round,
  // while the other source has stopped and reads 0.
  Step(150);
  EXPECT_EQ(source->IsPlaying(), GetParam().playingAfter);
  EXPECT_NEAR(source->Time(), GetParam().time, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Loops, AudioLoopTest,
                         ::testing::Values(LoopCase{"Looping", true, true, 0.5f}, LoopCase{"Once", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A voice's loudness is the product of source volume, listener volume and, for a one-shot, its own
// scale. Here the clip gets 0.5 * 0.5 = 0.25 and the shot 0.5 * 0.5 * 0.5 = 0.125. No frame is
// stepped, so each change has to reach the sounding voices at once.
TEST_F(AudioTest, ListenerVolumeMultipliesEverySoundAtOnce) {
  source->SetClip(&music);
  source->SetLoop(true);
  source->SetVolume(0.5f);
  source->Play();
  AudioListener::SetVolume(0.5f);
  source->PlayOneShot(&click, 0.5f);
  ASSERT_EQ(audio->Voices().size(), 2u);
  EXPECT_FLOAT_EQ(audio->Voices()[0].effectiveVolume, 0.25f);
  EXPECT_FLOAT_EQ(audio->OneShots()[0].volume, 0.125f);
  AudioListener::SetVolume(1.0f);
  EXPECT_FLOAT_EQ(audio->Voices()[0].effectiveVolume, 0.5f);
  EXPECT_FLOAT_EQ(audio->Voices()[1].effectiveVolume, 0.25f);
  source->SetVolume(0.2f);
  EXPECT_FLOAT_EQ(audio->Voices()[0].effectiveVolume, 0.2f);
  source->SetMute(true);
  EXPECT_EQ(audio->Voices()[0].effectiveVolume, 0.0f);
  EXPECT_TRUE(source->IsPlaying()) << "a muted source plays on, silently";
  // Values above 1 are clamped to 1.
  AudioListener::SetVolume(3.0f);
  EXPECT_EQ(AudioListener::Volume(), 1.0f);
}

TEST_F(AudioTest, PlayOnAwakePlaysAtEnableWhenAClipIsSet) {
  SceneNode* node = world.CreateNode("holder");
  // Made inactive before the sources are added, so that they are enabled only after their clips
  // and flags are set.
  node->SetActive(false);
  auto* awake = node->AddBehaviour<AudioSource>();
  awake->SetClip(&music);
  auto* quiet = node->AddBehaviour<AudioSource>();
  quiet->SetClip(&music);
  quiet->SetPlayOnAwake(false);
  awake->Play();
  EXPECT_FALSE(awake->IsPlaying()) << "an inactive source plays nothing";
  node->SetActive(true);
  EXPECT_TRUE(awake->IsPlaying());
  EXPECT_FALSE(quiet->IsPlaying());
  node->SetActive(false);
  EXPECT_FALSE(awake->IsPlaying()) << "disabling stops it";
}

TEST_F(AudioTest, PauseHoldsThePositionAndPlayResumes) {
  source->SetClip(&click);
  source->Play();
  Step(30);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  Step(30);
  EXPECT_NEAR(source->Time(), 0.5f, 1e-4);
  source->Play();
  Step(30);
  EXPECT_NEAR(source->Time(), 1.0f, 1e-4);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0) << "playing again restarts";
  source->SetClip(&music);
  EXPECT_FALSE(source->IsPlaying()) << "another clip stops the one playing";
}

TEST_F(AudioTest, GameTimeStandingStillHoldsVoices) {
  source->SetClip(&click);
  source->Play();
  Step(30);
  world.SetFocused(false);
  // Frames still run without focus, yet these 60 must add nothing to the 0.5 seconds already
  // played.
  Step(60);
  world.SetFocused(true);
  EXPECT_NEAR(source->Time(), 0.5f, 1e-4);
}

TEST_F(AudioTest, DestroyingOrStoppingASourceEndsAllItsSounds) {
  AudioSource* other = NewSource("other");
  other->SetClip(&music);
  other->SetLoop(true);
  other->Play();
  source->SetClip(&music);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(&click);
  Step(1);
  world.Destroy(&source->Node());
  Step(1);
  ASSERT_EQ(audio->Voices().size(), 1u);
  EXPECT_TRUE(other->IsPlaying());
  EXPECT_FALSE(audio->OneShots()[0].playing);
  // The shot would have run to 2.0 seconds. Cutting it short moves the recorded end to the second
  // frame, the one stepped after the destroy call.
  EXPECT_NEAR(audio->OneShots()[0].endTime, 2 / 60.0, 1e-6);
  other->PlayOneShot(&click);
  // Stop ends the source's one-shot along with its looping clip.
  other->Stop();
  EXPECT_TRUE(audio->Voices().empty());
}

TEST(AudioLifetimeTest, AudioSystemMayOutliveItsWorldAndSourcesOutliveTheSystem) {
  AudioClip clip{"Music", "", 1.0f};
  auto world = std::make_unique<World>();
  auto audio = AudioSystem::Create(*world, true);
  AudioSource* source = world->CreateNode("n")->AddBehaviour<AudioSource>();
  source->SetClip(&clip);
  source->Play();
  world->Frame(kFrame);
  // The world goes first here, and its sources must take their voices out of the system that
  // remains.
  world.reset();
  EXPECT_TRUE(audio->Voices().empty());
  audio.reset();
  EXPECT_EQ(AudioSystem::Current(), nullptr);

  World again;
  auto second = AudioSystem::Create(again, true);
  AudioSource* late = again.CreateNode("n")->AddBehaviour<AudioSource>();
  late->SetClip(&clip);
  late->Play();
  // Now the other order: the system goes while a source lives on. The calls below have no system
  // to reach, and the test is that they and the next frame still complete.
  second.reset();
  EXPECT_FALSE(late->IsPlaying());
  late->Play();
  late->SetVolume(0.5f);
  again.Frame(kFrame);
}

}  // namespace
}  // namespace pf::test
