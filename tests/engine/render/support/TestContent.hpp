/*
 * Writes a complete content folder that an AssetStore can load. Write draws each picture with one
 * of the private helpers, saves it under its id, copies two fonts from a fixed system folder and
 * finally writes assets.json. The list of ids filled while saving also produces the texture and
 * sprite entries, so the index names the same ids as the files. Pixels are computed from their
 * coordinates alone, so repeated runs give the same pictures.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PngImage.hpp"

namespace pf::test {

// A small content folder drawn here, so drawing tests and benchmarks do not depend on the
// generated art: the sprite ids the UI scenes use, as plain deterministic pictures, and the
// system's DejaVu fonts copied in. Write() returns false when a file cannot be written.
class TestContent {
 public:
  static bool Write(const std::filesystem::path& dir) {
    // The error code is not read after these two calls: a folder that could not be made shows up
    // as a failed file write or copy below, which clears ok.
    std::error_code ec;
    std::filesystem::create_directories(dir / "pictures", ec);
    std::filesystem::create_directories(dir / "fonts", ec);
    bool ok = true;
    std::vector<std::string> ids;
    // img.Write stands to the left of ok, so each picture is still attempted after an earlier one
    // has failed.
    auto put = [&](const std::string& id, const PngImage& img) {
      ids.push_back(id);
      ok = img.Write(dir / "pictures" / (id + ".png")) && ok;
    };
    put("background_main", Background());
    put("card_back", CardBack());
    for (int i = 1; i <= 6; ++i) put(Face(i), CardFace(i));
    // Sizes and corner radii fit slice borders of 40 (button), 64 (panel) and 16 (slider).
    put("ui_button", Rounded(128, 96, 32, {236, 232, 220}, {200, 194, 178}, 255));
    put("ui_panel", Rounded(160, 160, 28, {34, 30, 52}, {90, 80, 130}, 215));
    put("ui_white", PngImage::Filled(4, 4, 255, 255, 255, 255));
    put("ui_lock", Lock());
    // A radius of 16 is half the height of 32, so both ends become full half circles.
    put("ui_slider_track", Rounded(64, 32, 16, {52, 52, 64}, {52, 52, 64}, 255));
    put("ui_slider_fill", Rounded(64, 32, 16, {246, 160, 48}, {246, 160, 48}, 255));
    put("ui_slider_handle", Disc(64, {250, 250, 250}));
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
      // Overwriting lets Write run again on the same folder. A successful copy clears ec, so each
      // font is judged by its own result.
      std::filesystem::copy_file(std::filesystem::path(kSystemFonts) / font, dir / "fonts" / font,
                                 std::filesystem::copy_options::overwrite_existing, ec);
      ok = !ec && ok;
    }
    // The JSON is put together by hand. The comma goes before each entry except the first, since
    // JSON allows none after the last.
    std::string index = "{\n  \"textures\": {";
    for (std::size_t i = 0; i < ids.size(); ++i)
      index += std::string(i ? "," : "") + "\n    \"" + ids[i] + "\": \"pictures/" + ids[i] + ".png\"";
    index += "\n  },\n  \"sprites\": {";
    for (std::size_t i = 0; i < ids.size(); ++i)
      index += std::string(i ? "," : "") + "\n    \"" + ids[i] + "\": {\"texture\": \"" + ids[i] + "\"}";
    index += "\n  },\n  \"fonts\": {\"regular\": \"fonts/DejaVuSans.ttf\", \"bold\": \"fonts/DejaVuSans-Bold.ttf\"}\n}\n";
    // The temporary stream closes at the end of this statement, before the check below looks for
    // the file.
    std::ofstream(dir / "assets.json") << index;
    return ok && std::filesystem::exists(dir / "assets.json");
  }

  // Holds for a single digit, 0 to 9: Face(3) gives card_face_03.
  static std::string Face(int i) { return std::string("card_face_0") + static_cast<char>('0' + i); }

 private:
  static constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";
  struct Rgb {
    int r, g, b;
  };

  // Limits to 0..255 before rounding, so 300 becomes 255 and does not wrap around in the narrow
  // type; 127.5 becomes 128.
  static std::uint8_t U8(double v) { return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0), 255.0))); }

  static PngImage Background() {
    PngImage img = PngImage::Filled(480, 270, 0, 0, 0, 255);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        // Runs from 0 in the top row to 1 in the last, row 269. The integer division below makes
        // diagonal bands 24 wide in x + y, and every second one is 10 brighter.
        const double t = y / 269.0;
        const double stripe = ((x + y) / 24) % 2 == 0 ? 10.0 : 0.0;
        img.Set(x, y, U8(20 + 40 * t + stripe), U8(60 - 30 * t + stripe), U8(90 + 40 * t + stripe), 255);
      }
    return img;
  }

  static void Border(PngImage& img, int width, Rgb c) {
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (x < width || y < width || x >= img.width - width || y >= img.height - width) img.Set(x, y, U8(c.r), U8(c.g), U8(c.b), 255);
  }

  static PngImage CardBack() {
    PngImage img = PngImage::Filled(160, 224, 28, 40, 96, 255);
    // Two sets of diagonal lines, repeating every 20 pixels. x - y goes down to -223, and a
    // negative remainder would pass the < 2 test and fill whole areas; adding 400, a multiple of
    // 20, keeps it positive without moving the lines.
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if ((x + y) % 20 < 2 || (x - y + 400) % 20 < 2) img.Set(x, y, 70, 96, 170, 255);
    Border(img, 8, {230, 220, 190});
    return img;
  }

  static PngImage CardFace(int i) {
    static const Rgb hues[] = {{220, 60, 60}, {60, 160, 80}, {60, 100, 210}, {230, 170, 40}, {150, 70, 190}, {40, 170, 180}};
    // Faces count from 1; the remainder would start the colours again at 7.
    const Rgb c = hues[(i - 1) % 6];
    PngImage img = PngImage::Filled(160, 224, 246, 240, 226, 255);
    const double radius = 30.0 + 6.0 * i;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const double dx = x - 80.0, dy = y - 112.0;
        // Odd faces get a disc and even ones a diamond, both growing with i. Face 6 has a reach of
        // 66 * 1.3 = 85.8, more than the 80 to the side edges, so its tips are cut off there.
        const bool inside = i % 2 ? dx * dx + dy * dy < radius * radius : std::fabs(dx) + std::fabs(dy) < radius * 1.3;
        if (inside) img.Set(x, y, U8(c.r), U8(c.g), U8(c.b), 255);
      }
    // Drawn last, so the frame covers whatever part of the shape reaches the edge.
    Border(img, 6, {c.r / 2, c.g / 2, c.b / 2});
    return img;
  }

  static PngImage Rounded(int w, int h, int radius, Rgb top, Rgb bottom, int alpha) {
    PngImage img = PngImage::Filled(w, h, 0, 0, 0, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Takes the nearest point of the inner rectangle that is radius away from each edge, then
        // measures the distance to it. With w = 128 and radius 32, x = 64 gives cx = 64.5 and
        // distance 0 across, while the corner pixel is 31.5 off both ways, 44.5 in all, and stays
        // transparent.
        const double cx = std::fmin(std::fmax(x + 0.5, radius), w - radius);
        const double cy = std::fmin(std::fmax(y + 0.5, radius), h - radius);
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (d > radius) continue;
        // A picture one row high would otherwise divide by zero.
        const double t = h > 1 ? y / double(h - 1) : 0.0;
        img.Set(x, y, U8(top.r + (bottom.r - top.r) * t), U8(top.g + (bottom.g - top.g) * t),
                U8(top.b + (bottom.b - top.b) * t), U8(alpha));
      }
    return img;
  }

  static PngImage Disc(int size, Rgb c) {
    PngImage img = PngImage::Filled(size, size, 0, 0, 0, 0);
    const double r = size / 2.0;
    // Measured from pixel centres, with a radius of 31.5 for size 64.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (std::hypot(x + 0.5 - r, y + 0.5 - r) <= r - 0.5) img.Set(x, y, U8(c.r), U8(c.g), U8(c.b), 255);
    return img;
  }

  static PngImage Lock() {
    PngImage img = PngImage::Filled(64, 64, 0, 0, 0, 0);
    for (int y = 28; y < 60; ++y)
      for (int x = 12; x < 52; ++x) img.Set(x, y, 210, 180, 60, 255);
    // The bow is a ring 12 to 19 pixels from (32, 28), cut off below row 28. That row is also the
    // first of the body, so the two parts join without a gap.
    for (int y = 6; y < 30; ++y)
      for (int x = 0; x < 64; ++x) {
        const double d = std::hypot(x - 32.0, y - 28.0);
        if (d > 12 && d < 19 && y < 29) img.Set(x, y, 190, 190, 200, 255);
      }
    return img;
  }
};

}  // namespace pf::test
