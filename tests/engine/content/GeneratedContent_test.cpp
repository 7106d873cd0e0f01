// The generated pictures and sounds as the engine will find them in the build's content
// folder: what the index lists, what the files hold, and that the generator is repeatable.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifdef PAIRFALL_CONTENTGEN_EXE
// Both branches define the same three names, so the tests compile with or without the generator.
// The choice is made at run time in SetUp, which skips the fixture's tests when this is false.
constexpr bool kHaveGenerator = true;
constexpr const char* kGenerator = PAIRFALL_CONTENTGEN_EXE;
constexpr const char* kFontSource = PAIRFALL_FONT_SOURCE_DIR;
#else
constexpr bool kHaveGenerator = false;
constexpr const char* kGenerator = "";
constexpr const char* kFontSource = "";
#endif

const fs::path kContent = PAIRFALL_DEFAULT_CONTENT_DIR;

// A file that cannot be opened gives an empty string rather than an error. The parsers below turn
// that into a failed result: LoadIndex yields a discarded value, and PngSize and ReadWav return
// false.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The last argument turns parse exceptions off. Bad text comes back as a discarded value, for
// which is_object is false, so SetUp reports it as a failed assertion.
nlohmann::json LoadIndex() {
  return nlohmann::json::parse(ReadBytes(kContent / "assets.json"), nullptr, false);
}

// Pads to two digits, so 7 gives "07" and the id card_face_07, while 16 stays "16".
std::string Two(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

class GeneratedContent : public ::testing::Test {
 protected:
  // Runs before each test, so each one gets a freshly read index. A skip or a failed assertion
  // here keeps the test body from running.
  void SetUp() override {
    if (!kHaveGenerator) GTEST_SKIP() << "content generator not built in this configuration";
    index_ = LoadIndex();
    ASSERT_TRUE(index_.is_object()) << "no readable assets.json in " << kContent;
  }
  // Not const, so operator[] with a missing key inserts null instead of failing. Tests therefore
  // check contains or is_object before they rely on an entry.
  nlohmann::json index_;
};

// ---- pictures ---------------------------------------------------------------------------

struct TextureCase {
  // Also the sprite's id and the file name without ".png", and it names the test case, so it must
  // be unique and made of letters, digits and underscores.
  std::string id;
  int width;
  int height;
};
// Lets GoogleTest show the id in its messages instead of the raw bytes of the struct.
void PrintTo(const TextureCase& c, std::ostream* os) { *os << c.id; }

// Builds 70 cases: 1 card back, 24 faces, 3 backgrounds, 16 gallery levels in 2 variants each, and
// 10 interface pictures. A new required picture must be added here to be checked for its size.
std::vector<TextureCase> RequiredTextures() {
  std::vector<TextureCase> t = {{"card_back", 256, 256}};
  for (int i = 1; i <= 24; ++i) t.push_back({"card_face_" + Two(i), 256, 256});
  for (const char* b : {"background_main", "background_male", "background_female"}) t.push_back({b, 1920, 1080});
  for (int level = 1; level <= 16; ++level) {
    t.push_back({"gallery_" + Two(level) + "_male", 768, 512});
    t.push_back({"gallery_" + Two(level) + "_female", 768, 512});
  }
  const std::vector<TextureCase> ui = {
      {"ui_lock", 128, 128},         {"ui_button", 256, 96},       {"ui_panel", 512, 512},
      {"ui_slider_track", 256, 32},  {"ui_slider_fill", 256, 32},  {"ui_slider_handle", 64, 64},
      {"ui_white", 4, 4},            {"ui_star", 128, 128},        {"ui_arrow_left", 128, 128},
      {"ui_arrow_right", 128, 128}};
  t.insert(t.end(), ui.begin(), ui.end());
  return t;
}

// Width and height from the PNG header.
bool PngSize(const fs::path& p, int& w, int& h) {
  const std::string b = ReadBytes(p);
  // The size fields end at byte 24: an 8-byte signature, 4 bytes of chunk length, 4 of chunk type,
  // then width at 16 and height at 20. The comparison starts at 1 because the signature's first
  // byte is not a letter.
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return false;
  // PNG stores numbers with the high byte first. Each char goes through uint8_t because a signed
  // char would carry its sign into the upper bits: 1920 is 00 07 80 in its last three bytes, and
  // 0x80 must count as 128, giving 7 * 256 + 128.
  const auto be32 = [&b](std::size_t o) {
    return (std::uint32_t(std::uint8_t(b[o])) << 24) | (std::uint32_t(std::uint8_t(b[o + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[o + 2])) << 8) | std::uint32_t(std::uint8_t(b[o + 3]));
  };
  w = static_cast<int>(be32(16));
  h = static_cast<int>(be32(20));
  return true;
}

// Joins the index loaded by the fixture with one texture case per test.
class RequiredTexture : public GeneratedContent, public ::testing::WithParamInterface<TextureCase> {};

TEST_P(RequiredTexture, IsIndexedWithItsSpriteAndHasItsSize) {
  const TextureCase& c = GetParam();
  ASSERT_TRUE(index_["textures"].contains(c.id));
  const std::string rel = index_["textures"][c.id].get<std::string>();
  EXPECT_EQ(rel, "textures/" + c.id + ".png");
  int w = 0, h = 0;
  ASSERT_TRUE(PngSize(kContent / rel, w, h)) << rel;
  EXPECT_EQ(w, c.width);
  EXPECT_EQ(h, c.height);
  ASSERT_TRUE(index_["sprites"].contains(c.id)) << "every texture has a sprite of its own id";
  EXPECT_EQ(index_["sprites"][c.id]["texture"], c.id);
}

INSTANTIATE_TEST_SUITE_P(Content, RequiredTexture, ::testing::ValuesIn(RequiredTextures()),
                         [](const ::testing::TestParamInfo<TextureCase>& i) { return i.param.id; });

TEST_F(GeneratedContent, IndexIsWellFormedAndEveryFileItNamesExists) {
  EXPECT_EQ(index_["version"], 1);
  // Spelled-out ranges keep the result independent of the locale and reject capitals, hyphens and
  // dots.
  const auto isId = [](const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
  };
  for (const char* section : {"textures", "clips", "fonts"}) {
    ASSERT_TRUE(index_[section].is_object()) << section;
    for (const auto& [id, rel] : index_[section].items()) {
      EXPECT_TRUE(isId(id)) << section << " id " << id;
      ASSERT_TRUE(rel.is_string()) << id;
      const fs::path p = kContent / rel.get<std::string>();
      // An empty file counts as missing too.
      EXPECT_TRUE(fs::is_regular_file(p) && fs::file_size(p) > 0) << "missing " << p;
    }
  }
  for (const auto& [id, sprite] : index_["sprites"].items()) {
    EXPECT_TRUE(isId(id)) << "sprite id " << id;
    // A sprite refers to its texture by id, not by path, so the id must be a key of the textures
    // section.
    ASSERT_TRUE(index_["textures"].contains(sprite["texture"].get<std::string>())) << id;
  }
  EXPECT_EQ(index_["fonts"]["regular"], "fonts/DejaVuSans.ttf");
  EXPECT_EQ(index_["fonts"]["bold"], "fonts/DejaVuSans-Bold.ttf");
  // The shipped font must be a byte-for-byte copy of the source font.
  EXPECT_EQ(ReadBytes(kContent / "fonts/DejaVuSans.ttf"), ReadBytes(fs::path(kFontSource) / "DejaVuSans.ttf"));
}

TEST_F(GeneratedContent, NoTwoPicturesAreTheSame) {
  // Catches a variant or face that silently repeats another (same scene for both
  // characters, a face table entry copied twice).
  std::map<std::string, std::string> byContent;
  for (const auto& [id, rel] : index_["textures"].items()) {
    // The whole file content is the key. When emplace finds it already there, it inserts nothing
    // and returns the earlier entry, which supplies the other picture's id for the message.
    const auto [it, fresh] = byContent.emplace(ReadBytes(kContent / rel.get<std::string>()), id);
    EXPECT_TRUE(fresh) << id << " is identical to " << it->second;
  }
}

// ---- sounds -----------------------------------------------------------------------------

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int> samples;
};

// Walks the RIFF chunks and stops at the first data chunk. The format chunk has to come before it,
// because bits is still 0 otherwise and the result is false.
bool ReadWav(const fs::path& p, Wav& wav) {
  const std::string b = ReadBytes(p);
  // Reads n bytes with the low byte first by starting from the highest: 22 56 becomes 0x5622,
  // which is 22050. It checks no bounds, so callers must know the bytes exist.
  const auto le = [&b](std::size_t o, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(b[o + static_cast<std::size_t>(i)]);
    return v;
  };
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
  for (std::size_t o = 12; o + 8 <= b.size();) {
    const std::string id = b.substr(o, 4);
    const std::size_t size = le(o + 4, 4);
    // Rejects a chunk that claims more bytes than the file has, which keeps the sample loop inside
    // the buffer.
    if (o + 8 + size > b.size()) return false;
    if (id == "fmt ") {
      wav.format = static_cast<int>(le(o + 8, 2));
      wav.channels = static_cast<int>(le(o + 10, 2));
      wav.rate = static_cast<int>(le(o + 12, 4));
      wav.bits = static_cast<int>(le(o + 22, 2));
    } else if (id == "data") {
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        // The step through uint16_t and int16_t restores the sign: 0xFFFF becomes -1, not 65535.
        wav.samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(le(o + 8 + i, 2))));
      }
      return wav.bits == 16;
    }
    // Chunks are padded to an even length, so a chunk of 5 bytes moves the offset by 8 + 5 + 1 =
    // 14.
    o += 8 + size + (size & 1);
  }
  return false;
}

struct ClipCase {
  const char* id;
  double minSeconds;
  double maxSeconds;
  // Chooses which ends are tested: the seam for a looping clip, near silence at both ends for the
  // others.
  bool loops;
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.id; }

class RequiredClip : public GeneratedContent, public ::testing::WithParamInterface<ClipCase> {
 protected:
  // The 99.9th percentile of |x[i+1] - x[i]| (order 1) or of the second difference
  // (order 2) inside the clip: what "no jump" means for this particular sound.
  static double Typical(const std::vector<int>& x, int order) {
    std::vector<double> d;
    for (std::size_t i = 1; i + 1 < x.size(); ++i) {
      // For the samples 0, 3, 10 the first difference is 7 and the second is 7 - 3 = 4. The loop
      // starts at 1 for both orders so that x[i - 1] exists.
      d.push_back(order == 1 ? std::abs(x[i + 1] - x[i]) : std::abs((x[i + 1] - x[i]) - (x[i] - x[i - 1])));
    }
    std::sort(d.begin(), d.end());
    // The index stays below the size for any non-empty list. With 1000 values it picks the last
    // one; with 661498, about 30 s of sound, it passes over the 661 largest. The caller's minimum
    // of more than 100 samples keeps the list from being empty.
    return d[d.size() * 999 / 1000];
  }
};

TEST_P(RequiredClip, IsQuietEnoughCleanAndTheRightLength) {
  const ClipCase& c = GetParam();
  ASSERT_TRUE(index_["clips"].contains(c.id));
  Wav wav;
  ASSERT_TRUE(ReadWav(kContent / index_["clips"][c.id].get<std::string>(), wav));
  EXPECT_EQ(wav.format, 1);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.rate, 22050);
  const std::vector<int>& x = wav.samples;
  ASSERT_GT(x.size(), 100u);
  const double seconds = static_cast<double>(x.size()) / wav.rate;
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);

  int peak = 0;
  double sum = 0;
  for (int v : x) {
    peak = std::max(peak, std::abs(v));
    sum += v;
  }
  // Level relative to full scale: a peak of 16384 gives about -6.02 dB, inside the allowed band.
  // Silence gives minus infinity and fails the lower limit.
  const double peakDb = 20.0 * std::log10(peak / 32768.0);
  EXPECT_GT(peakDb, -7.0);
  EXPECT_LT(peakDb, -5.0);
  // The mean may be at most about 65 steps away from zero.
  EXPECT_LT(std::abs(sum / static_cast<double>(x.size())), 0.002 * 32768) << "DC offset";

  if (c.loops) {
    // Played round, the last sample must lead into the first like any other pair.
    const double seamStep = std::abs(x.front() - x.back());
    // Treats the last, first and second samples as three neighbours, just as they are heard when
    // the clip repeats.
    const double seamBend = std::abs((x[1] - x[0]) - (x[0] - x.back()));
    EXPECT_LE(seamStep, Typical(x, 1)) << "step at the loop point";
    EXPECT_LE(seamBend, Typical(x, 2)) << "kink at the loop point";
  } else {
    // 16 steps are about 66 dB below full scale.
    EXPECT_LE(std::abs(x.front()), 16) << "starts with a click";
    EXPECT_LE(std::abs(x.back()), 16) << "ends with a click";
  }
}

// Equal limits, as for sfx_timer_warning, demand an exact length: 1.0 s is 22050 samples.
INSTANTIATE_TEST_SUITE_P(Content, RequiredClip,
                         ::testing::Values(ClipCase{"sfx_match", 0.3, 0.5, false},
                                           ClipCase{"sfx_mismatch", 0.25, 0.45, false},
                                           ClipCase{"sfx_win", 1.2, 1.8, false},
                                           ClipCase{"sfx_lose", 1.0, 1.4, false},
                                           ClipCase{"sfx_timer_warning", 1.0, 1.0, true},
                                           ClipCase{"sfx_hover", 0.02, 0.06, false},
                                           ClipCase{"sfx_swoosh", 0.25, 0.45, false},
                                           ClipCase{"sfx_flip", 0.08, 0.16, false},
                                           ClipCase{"music_main", 30.0, 40.0, true}),
                         [](const ::testing::TestParamInfo<ClipCase>& i) { return std::string(i.param.id); });

// ---- repeatability ----------------------------------------------------------------------

std::set<std::string> FilesUnder(const fs::path& root) {
  // Paths are stored relative to root so that sets from two different folders can be compared.
  // Only the direct entries of each subfolder are listed, and a missing subfolder throws.
  std::set<std::string> files;
  for (const char* sub : {"textures", "audio", "fonts"}) {
    for (const auto& e : fs::directory_iterator(root / sub)) files.insert(fs::relative(e.path(), root).string());
  }
  // Added without looking for it; if the new run did not write it, the byte comparison reports a
  // difference.
  files.insert("assets.json");
  return files;
}

TEST_F(GeneratedContent, ASecondRunWritesTheSameBytesAndClearsLeftovers) {
  std::string pattern = (fs::temp_directory_path() / "pairfall-content-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the path may
  // only be taken from it afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path out = pattern;
  // A picture an older generator made that this one no longer does.
  fs::create_directories(out / "textures");
  std::ofstream(out / "textures" / "retired_art.png") << "old";

  // A different worker count from the build's, so finishing order differs too.
  const std::string command = std::string("\"") + kGenerator + "\" --jobs 3 --out \"" + out.string() +
                              "\" --fonts \"" + kFontSource + "\" > /dev/null";
  // Only standard output is discarded, so the generator's error messages still reach the test log.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  EXPECT_FALSE(fs::exists(out / "textures" / "retired_art.png"));
  const std::set<std::string> fresh = FilesUnder(out);
  std::set<std::string> built;
  for (const std::string& f : FilesUnder(kContent)) built.insert(f);
  EXPECT_EQ(fresh, built);
  // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not two binary files.
  for (const std::string& f : fresh) EXPECT_TRUE(ReadBytes(out / f) == ReadBytes(kContent / f)) << f << " differs";
  fs::remove_all(out);
}

}  // namespace
