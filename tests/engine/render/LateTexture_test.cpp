/*
 * Follows a picture whose file is still incomplete when the scene first draws it. The fixture cuts
 * the file down to its header before the index is loaded, and the test then goes through LateFiles
 * in order: Expect, Arrived(true) while more is to come, and Arrived(false) for the last arrival.
 * After the scene has loaded and after each arrival it steps the world and reads one corner pixel.
 * That pixel stays black while the file is awaited, then turns white, or magenta with one logged
 * error if the file never came.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.hpp"
#include "engine/assets/LateFiles.hpp"
#include "engine/core/LogCapture.hpp"
#include "engine/platform/Input.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/PngImage.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "support/TestContent.hpp"
#include "tools/TempFolder.hpp"

namespace pf::test {
namespace {

// The browser build's second package: a picture's file is at first only its PNG header (so
// the asset index knows its size), and the whole file comes after the first frames.
struct LateCase {
  const char* name;
  bool arrives;  // the whole file is in place before the last arrival
};

class LateTextureTest : public ::testing::TestWithParam<LateCase> {
 protected:
  static constexpr int kSize = 64;
  // 8 bytes of signature, then the IHDR chunk with 4 for length, 4 for type, 13 for data and 4 for
  // the checksum: 8 + 25 = 33.
  static constexpr std::size_t kPngHeaderBytes = 33;  // signature and IHDR chunk

  LateTextureTest() {
    EXPECT_TRUE(TestContent::Write(folder.path()));
    picture = folder / "pictures" / "ui_white.png";
    // The complete bytes are kept before the file is cut, for the case in which it arrives. A
    // failed read gives an empty string, which the size check below reports.
    whole = testtools::ReadWholeFile(picture).value_or("");
    EXPECT_GT(whole.size(), kPngHeaderBytes);
    // Has to happen before LoadIndex, so that the index is built from the header-only file.
    Overwrite(whole.substr(0, kPngHeaderBytes));
    auto store = std::make_unique<AssetStore>();
    EXPECT_TRUE(store->LoadIndex(folder.path()));
    AssetStore::Install(std::move(store));
    Display::Options options;
    options.headless = true;
    options.width = kSize;
    options.height = kSize;
    display = Display::Create(world, options);
  }
  ~LateTextureTest() override {
    // LateFiles is shared by the process. This ends the waiting even when an ASSERT left the test
    // between Expect and the last arrival.
    LateFiles::Arrived(false);
    display.reset();
    AssetStore::Install(std::make_unique<AssetStore>());
  }

  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before anything reads it.
  void Overwrite(const std::string& bytes) { std::ofstream(picture, std::ios::binary | std::ios::trunc) << bytes; }

  void Step() {
    world.Frame(1.0f / 60.0f);
    Input::Current().BeginFrame();
  }

  // The colour near the top-left corner: inside the checker's first (magenta) cell.
  std::array<int, 3> Corner() {
    PngImage img;
    const auto file = folder / "shot.png";
    EXPECT_TRUE(display->SaveScreenshot(file));
    EXPECT_TRUE(PngImage::Read(file, img));
    const std::uint8_t* px = img.At(4, 4);
    return {px[0], px[1], px[2]};
  }

  testtools::TempFolder folder;
  std::filesystem::path picture;
  std::string whole;
  LogCapture log;
  World world;
  SceneLoader loader{world, folder.path()};
  std::unique_ptr<Display> display;
};

TEST_P(LateTextureTest, DrawsNothingUntilTheFileArrivesThenThePictureOrTheChecker) {
  ASSERT_TRUE(display);
  // Comes before the scene is loaded, so the cut file counts as awaited and not as broken.
  LateFiles::Expect();
  ASSERT_TRUE(loader.LoadSceneFromText("Test", R"({"nodes": [{"name": "C", "components": [{"type": "Canvas"},
      {"type": "CanvasScaler", "fields": {"uiScaleMode": "ConstantPixelSize"}}], "children": [
      {"name": "Img", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "components": [{"type": "UIImage", "fields": {"sprite": "ui_white"}}]}]}]})"));
  Step();
  EXPECT_EQ(Corner(), (std::array<int, 3>{0, 0, 0})) << "an awaited picture leaves its place empty";
  LateFiles::Arrived(true);
  // A still screen is not redrawn, so the change is marked by hand; otherwise Corner would only
  // see the old frame.
  world.MarkVisualChange();
  Step();
  EXPECT_EQ(Corner(), (std::array<int, 3>{0, 0, 0})) << "another package arrived, this file not yet";
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(log.Messages());

  // The full file is put back before the last arrival is announced, because after that an
  // unreadable picture counts as missing.
  if (GetParam().arrives) Overwrite(whole);
  LateFiles::Arrived(false);
  world.MarkVisualChange();
  Step();
  if (GetParam().arrives) {
    EXPECT_EQ(Corner(), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(log.Messages());
  } else {
    EXPECT_EQ(Corner(), (std::array<int, 3>{255, 0, 255})) << "the checker of a missing picture";
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.ContainsPart("Cannot load the picture of texture ui_white"));
  }
}

// GoogleTest allows only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Arrival, LateTextureTest,
                         ::testing::Values(LateCase{"Arrives", true}, LateCase{"NeverArrives", false}),
                         [](const ::testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pf::test
