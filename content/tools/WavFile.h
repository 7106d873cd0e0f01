#pragma once

#include <string>

#include "Synth.h"

namespace pfgen::audio {

// Writes 16-bit mono PCM at kRate. Samples are rounded and clamped to the 16-bit range.
// Returns false when the file could not be written.
bool writeWav(const std::string& path, const Samples& samples);

}  // namespace pfgen::audio
