/*
 * Runs the audio system on SDL's dummy driver, or with a driver name that cannot be opened, and
 * checks the chosen backend, the number of busy mixer channels and the logged lines. Each test
 * sets SDL_AUDIODRIVER before creating the AudioSystem, because SDL reads it when it starts audio,
 * and begins its LogCapture earlier still so that start-up messages are counted. Real sound data
 * comes from small WAV files written to a temporary folder, and world.Frame steps the sources
 * between checks.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.hpp"
#include "engine/assets/LateFiles.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/sdl/SdlMixerBackend.hpp"
#include "engine/core/LogCapture.hpp"
#include "engine/scene/World.hpp"
#include "tools/TempFolder.hpp"

namespace pf::test {
namespace {

// A mono 16-bit PCM tone.
void WriteWav(const std::filesystem::path& file, int rate, float seconds) {
  const auto samples = static_cast<std::uint32_t>(rate * seconds);
  std::vector<std::int16_t> pcm(samples);
  for (std::uint32_t i = 0; i < samples; ++i)
    pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
  // Copies the value in memory order, which on a little-endian host is the byte order WAV fields
  // need.
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(file, std::ios::binary);
  // Two bytes per mono sample: 22050 Hz for 0.25 s gives 5512 samples, so 11024 bytes.
  const std::uint32_t bytes = samples * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file: a 44-byte header less 8 is 36, plus
  // the samples.
  u32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(out, 16);
  u16(out, 1);  // PCM
  u16(out, 1);  // mono
  u32(out, static_cast<std::uint32_t>(rate));
  u32(out, static_cast<std::uint32_t>(rate) * 2);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  u32(out, bytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) {
      // Copied into a string because setenv may invalidate the pointer that getenv returned.
      old_ = old;
      had_ = true;
    }
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was unset must be removed again, since an empty value is not the same as
    // none.
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(SdlMixerBackendTest, PlaysAGeneratedClipOnTheDummyDevice) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  testtools::TempFolder folder;
  WriteWav(folder / "beep.wav", 22050, 0.25f);
  AudioClip beep("Beep", folder / "beep.wav", 0.25f);
  LogCapture log;
  World world;
  auto audio = AudioSystem::Create(world, false);
  ASSERT_EQ(audio->BackendName(), "sdl_mixer");
  // This cast throws on a different backend type, so the name is asserted first.
  auto& mixer = dynamic_cast<SdlMixerBackend&>(audio->Backend());
  AudioSource* source = world.CreateNode("n")->AddBehaviour<AudioSource>();
  source->SetClip(&beep);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(&beep, 0.5f);
  // The loop and the one-shot each hold a channel of their own.
  EXPECT_EQ(mixer.BusyChannels(), 2);
  for (int i = 0; i < 5; ++i) world.Frame(1 / 60.f);
  source->SetVolume(0.3f);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  // Stop must free the one-shot's channel as well as the loop's.
  EXPECT_EQ(mixer.BusyChannels(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST(SdlMixerBackendTest, WithoutASoundDeviceRunsSilentlyWithOneWarning) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  LogCapture log;
  World world;
  auto audio = AudioSystem::Create(world, false);
  EXPECT_EQ(audio->BackendName(), "null");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  AudioClip clip("Clip", "/nonexistent.wav", 1.0f);
  AudioSource* source = world.CreateNode("n")->AddBehaviour<AudioSource>();
  source->SetClip(&clip);
  source->Play();
  world.Frame(1 / 60.f);
  // With no device the source still counts as playing: one frame of 1/60 s is far short of the
  // clip's 1 s.
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(log.Records().size(), 1u);
}

// The browser build fetches the music after the first frame: a looping source started
// before its file is there plays once it arrives, and the wait is not an error.
TEST(SdlMixerBackendTest, MusicWaitingForItsFileStartsWhenItArrives) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  testtools::TempFolder folder;
  AudioClip music("Music", folder / "music.wav", 0.5f);
  LogCapture log;
  World world;
  auto audio = AudioSystem::Create(world, false);
  ASSERT_EQ(audio->BackendName(), "sdl_mixer");
  auto& mixer = dynamic_cast<SdlMixerBackend&>(audio->Backend());
  // Constructed before Expect, so every later way out of the test ends the wait; on a full run
  // Arrived is called twice.
  struct Settled {
    ~Settled() { LateFiles::Arrived(false); }  // also when a check fails early
  } settled;
  LateFiles::Expect();
  AudioSource* source = world.CreateNode("n")->AddBehaviour<AudioSource>();
  source->SetClip(&music);
  source->SetLoop(true);
  source->Play();
  world.Frame(1 / 60.f);
  EXPECT_EQ(mixer.BusyChannels(), 0);
  WriteWav(folder / "music.wav", 22050, 0.5f);
  world.Frame(1 / 60.f);
  EXPECT_EQ(mixer.BusyChannels(), 0) << "read again only after an arrival";
  LateFiles::Arrived(false);
  world.Frame(1 / 60.f);
  EXPECT_EQ(mixer.BusyChannels(), 1);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pf::test
