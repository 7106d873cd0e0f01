/*
 * Assembles a 44-byte header and the samples in memory, then writes them in one call. Values are
 * split into bytes by shifting, so the host's byte order does not matter.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace pfgen::audio {
namespace {

void le16(std::vector<unsigned char>& b, std::uint32_t v) {
  b.push_back(static_cast<unsigned char>(v & 0xff));
  b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void le32(std::vector<unsigned char>& b, std::uint32_t v) {
  le16(b, v & 0xffff);
  le16(b, v >> 16);
}
// Copies exactly four characters, without the terminator.
void tag(std::vector<unsigned char>& b, const char* t) { b.insert(b.end(), t, t + 4); }

}  // namespace

bool writeWav(const std::string& path, const Samples& samples) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<unsigned char> b;
  b.reserve(44 + dataBytes);
  tag(b, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  le32(b, 36 + dataBytes);
  tag(b, "WAVE");
  tag(b, "fmt ");
  le32(b, 16);
  le16(b, 1);  // PCM
  le16(b, 1);  // mono
  le32(b, kRate);
  le32(b, kRate * 2);
  le16(b, 2);
  le16(b, 16);
  tag(b, "data");
  le32(b, dataBytes);
  for (double v : samples) {
    // 1.0 becomes 32767, while 1.2 would give 39320 and is clamped.
    const long q = std::clamp(std::lround(v * 32767.0), -32768L, 32767L);
    // Casting through 16 bits keeps the two's complement pattern, so -1 is stored as 0xffff.
    le16(b, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))));
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(f);
}

}  // namespace pfgen::audio
