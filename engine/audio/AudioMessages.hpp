#pragma once
#include <string_view>

// Names, settings and log texts of the audio module, in one place.
namespace pf::audio_text {

inline constexpr std::string_view kNullBackend = "null";
inline constexpr std::string_view kSdlMixerBackend = "sdl_mixer";

// {0}: the reason the device could not be opened.
inline constexpr std::string_view kNoDevice = "no sound device ({0}); the game runs without sound";
// {0}: the sound file, {1}: the reason.
inline constexpr std::string_view kClipUnreadable = "could not load sound {0}: {1}";

}  // namespace pf::audio_text
