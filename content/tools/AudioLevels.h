#pragma once

namespace pfgen::audio {

// Peak level of every clip: loud enough at full volume, with headroom for the mixer to
// play a few sounds over the music.
inline constexpr double kEffectPeakDb = -6.0;
inline constexpr double kMusicPeakDb = -6.0;

}  // namespace pfgen::audio
