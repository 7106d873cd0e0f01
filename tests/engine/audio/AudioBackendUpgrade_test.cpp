/*
 * Checks that swapping the audio backend during play hands the live voices to the new one without
 * disturbing what the game sees. Each test starts sources on the null backend, steps the world
 * frame by frame and then upgrades. Most upgrade to a backend that writes every call into the
 * fixture's Heard record, which is then compared with the system's voices and the sources. The
 * record knows only what happens from the swap on, so anything it holds about earlier sounds was
 * passed over by the upgrade.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/scene/World.hpp"

namespace pf::test {
namespace {

constexpr float kFrame = 1 / 60.f;

// Remembers what the audio system asked of it, as a device would hear it.
struct Heard {
  struct Sound {
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool paused = false;
    float volume = 0.0f;
  };
  // Holds only voices that have not been stopped, while the started list below keeps every id in
  // the order the starts came.
  std::map<VoiceId, Sound> sounding;
  std::vector<VoiceId> started;
  int syncs = 0;
};

// The audio system owns this backend once it is installed, so the backend keeps only a reference
// to the record and the test can go on reading it.
class RecordingBackend final : public AudioBackend {
 public:
  explicit RecordingBackend(Heard& heard) : heard_(heard) {}
  std::string_view Name() const override { return "recording"; }
  bool IsSilent() const override { return false; }
  void Start(const AudioVoice& v) override {
    heard_.started.push_back(v.id);
    // A voice is entered as not paused, so it can read as held only if a separate SetPaused call
    // follows its start.
    heard_.sounding[v.id] = {v.clip, v.loop, false, v.effectiveVolume};
  }
  void Stop(VoiceId id) override { heard_.sounding.erase(id); }
  void SetVolume(VoiceId id, float volume) override {
    // Looks the id up with find because operator[] would add an entry for an unknown voice and
    // upset the counts.
    if (auto it = heard_.sounding.find(id); it != heard_.sounding.end()) it->second.volume = volume;
  }
  void SetPaused(VoiceId id, bool paused) override {
    if (auto it = heard_.sounding.find(id); it != heard_.sounding.end()) it->second.paused = paused;
  }
  void Sync(const std::vector<AudioVoice>&) override { ++heard_.syncs; }

 private:
  Heard& heard_;
};

class AudioUpgradeTest : public ::testing::Test {
 protected:
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }
  AudioSource* NewSource(const char* name) { return world.CreateNode(name)->AddBehaviour<AudioSource>(); }
  void Upgrade() { audio->UpgradeBackend(std::make_unique<RecordingBackend>(heard)); }

  Heard heard;  // outlives the system, whose sources still stop their voices at the end
  World world;
  std::unique_ptr<AudioSystem> audio = AudioSystem::Create(world, true);
  AudioClip click{"Click", "", 0.25f};
  AudioClip longClick{"LongClick", "", 5.0f};
  AudioClip music{"Music", "", 1.0f};
  // Members are initialised in the order declared, so both sources are made once the world and the
  // audio system exist.
  AudioSource* musicSource = NewSource("music");
  AudioSource* effects = NewSource("effects");
};

TEST_F(AudioUpgradeTest, LiveVoicesMoveToTheNewBackendAndEndedOnesDoNot) {
  musicSource->SetClip(&music);
  musicSource->SetLoop(true);
  musicSource->SetVolume(0.5f);
  musicSource->Play();
  effects->PlayOneShot(&click, 1.0f);
  Step(30);  // the short click is over
  // This clip lasts 5 seconds and only 60 frames, one second, follow, so it is still sounding at
  // the swap. The 0.25 second click ended within the 30 frames before.
  effects->PlayOneShot(&longClick, 0.5f);
  Step(60);
  ASSERT_EQ(audio->Voices().size(), 2u);
  const VoiceId musicVoice = audio->Voices()[0].id;
  const VoiceId longVoice = audio->Voices()[1].id;
  // Read just before the swap, with no frame in between, so the later comparison can be exact.
  const double musicAt = audio->Voices()[0].position;

  Upgrade();

  EXPECT_EQ(audio->BackendName(), "recording");
  EXPECT_FALSE(audio->IsSilent());
  // Compares order as well as content: the voices must start in the order the system lists them.
  EXPECT_EQ(heard.started, (std::vector<VoiceId>{musicVoice, longVoice})) << "the ended click is not heard again";
  ASSERT_EQ(heard.sounding.count(musicVoice), 1u);
  EXPECT_EQ(heard.sounding[musicVoice].clip, &music);
  EXPECT_TRUE(heard.sounding[musicVoice].loop);
  EXPECT_FLOAT_EQ(heard.sounding[musicVoice].volume, 0.5f);
  EXPECT_FLOAT_EQ(heard.sounding[longVoice].volume, 0.5f);
  EXPECT_DOUBLE_EQ(audio->Voices()[0].position, musicAt) << "the game's own clock does not jump";
  EXPECT_TRUE(musicSource->IsPlaying());

  // The new backend follows from now on: frames sync it and stops reach it.
  Step(1);
  EXPECT_EQ(heard.syncs, 1);
  musicSource->Stop();
  EXPECT_EQ(heard.sounding.count(musicVoice), 0u);
  EXPECT_EQ(heard.sounding.count(longVoice), 1u);
}

struct HeldCase {
  const char* name;
  bool pauseSource;
  bool unfocus;
};

// Runs one test for both ways a voice can be held, a paused source and a world without focus. Each
// case uses just one of them, so neither can hide a failure of the other.
class AudioUpgradeHeldTest : public AudioUpgradeTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(AudioUpgradeHeldTest, HeldVoicesArriveHeldAndResumeLater) {
  musicSource->SetClip(&music);
  musicSource->SetLoop(true);
  musicSource->Play();
  Step(5);
  if (GetParam().pauseSource) musicSource->Pause();
  if (GetParam().unfocus) world.SetFocused(false);
  Step(1);

  Upgrade();
  const VoiceId id = audio->Voices().at(0).id;
  ASSERT_EQ(heard.sounding.count(id), 1u);
  EXPECT_TRUE(heard.sounding[id].paused);

  if (GetParam().pauseSource) musicSource->UnPause();
  if (GetParam().unfocus) world.SetFocused(true);
  Step(1);
  EXPECT_FALSE(heard.sounding[id].paused);
}

INSTANTIATE_TEST_SUITE_P(Held, AudioUpgradeHeldTest,
                         ::testing::Values(HeldCase{"PausedSource", true, false}, HeldCase{"Unfocused", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioUpgradeTest, NullToNullKeepsEveryVoiceAndNoBackendIsIgnored) {
  musicSource->SetClip(&music);
  musicSource->SetLoop(true);
  musicSource->Play();
  Step(3);
  // Passing no backend must leave the present one in place.
  audio->UpgradeBackend(nullptr);
  EXPECT_EQ(audio->BackendName(), "null");
  audio->UpgradeBackend(std::make_unique<NullAudioBackend>());
  EXPECT_EQ(audio->BackendName(), "null");
  Step(120);
  EXPECT_TRUE(musicSource->IsPlaying());
  // 3 + 120 frames are 2.05 seconds, which is 0.05 into the third round of the one-second loop. A
  // restart at the swap would give about 0 instead.
  EXPECT_NEAR(musicSource->Time(), 0.05, 1e-4);
}

}  // namespace
}  // namespace pf::test
