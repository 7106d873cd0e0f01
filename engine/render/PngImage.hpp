#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace pf {

// A picture as 8-bit RGBA bytes, rows top to bottom: what screenshots are compared as and
// what tools and tests write as sprite files.
struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  static PngImage Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  void Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  const std::uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }

  // False (and nothing changed / written) when the file cannot be read or written.
  static bool Read(const std::filesystem::path& file, PngImage& out);
  bool Write(const std::filesystem::path& file) const;
};

}  // namespace pf
