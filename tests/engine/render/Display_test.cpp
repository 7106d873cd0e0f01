/*
 * Draws scenes without a window and checks frame counts, draw statistics and pixels. The base
 * fixture writes a content folder, installs an AssetStore loaded from its index and creates a
 * headless display on a World; tests then load scene text, step the world and read the screen back
 * through a PNG file. The installed store and the current Input are shared by the whole process,
 * so the fixture swaps the store out again at the end. A larger variant of the fixture compares a
 * complete scene with a stored picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/assets/AssetStore.hpp"
#include "engine/core/LogCapture.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/PngImage.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/ui/Gui.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UIImage.hpp"
#include "support/TestContent.hpp"
#include "tools/TempFolder.hpp"

namespace pf::test {
namespace {

// The macro has to expand to a string literal, as the paths are joined by literal concatenation at
// compile time.
const char* const kReference = PAIRFALL_TEST_FIXTURES "/ui/UIDemo_1280x720.png";
const char* const kDemoScene = PAIRFALL_TEST_FIXTURES "/../../content/scenes/UIDemo.json";

// A headless display over the test content folder.
class DisplayTest : public ::testing::Test {
 protected:
  // Uses EXPECT because the ASSERT macros return from the function and cannot be used in a
  // constructor. Tests check display themselves before using it.
  explicit DisplayTest(int width = 320, int height = 240) {
    EXPECT_TRUE(TestContent::Write(folder.path()));
    auto store = std::make_unique<AssetStore>();
    EXPECT_TRUE(store->LoadIndex(folder.path()));
    AssetStore::Install(std::move(store));
    Display::Options options;
    options.headless = true;
    options.width = width;
    options.height = height;
    display = Display::Create(world, options);
  }
  ~DisplayTest() override {
    display.reset();
    // An empty store takes the place of this one, so a later test does not find assets whose
    // folder belonged to this fixture.
    AssetStore::Install(std::make_unique<AssetStore>());
  }

  // The argument is a comma-separated list of JSON nodes, pasted into the children array of a
  // canvas. ConstantPixelSize lets the tests give sizes and positions in screen pixels.
  bool LoadCanvas(const std::string& children) {
    const std::string text = R"({"nodes": [{"name": "C", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ConstantPixelSize"}}], "children": [)" + children + "]}]}";
    const bool ok = loader.LoadSceneFromText("Test", text);
    EXPECT_TRUE(ok) << ::testing::PrintToString(log.Messages());
    return ok;
  }
  // Runs the world first and clears the input edges afterwards, so an edge set before Step is
  // still visible to its first frame.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world.Frame(1.0f / 60.0f);
      Input::Current().BeginFrame();
    }
  }
  // Goes through the same encoder and file as a real screenshot, and writes the same file name on
  // each call.
  PngImage Shot() {
    PngImage img;
    const auto file = folder / "shot.png";
    EXPECT_TRUE(display->SaveScreenshot(file));
    EXPECT_TRUE(PngImage::Read(file, img));
    return img;
  }

  // The order matters: loader is built from world and folder, so both stand above it, and display
  // comes last so that it is destroyed before the world.
  testtools::TempFolder folder;
  LogCapture log;
  World world;
  SceneLoader loader{world, folder.path()};
  std::unique_ptr<Display> display;
};

TEST_F(DisplayTest, AStillScreenPresentsNoNewFrames) {
  ASSERT_TRUE(display);
  ASSERT_TRUE(LoadCanvas(R"({"name": "Img", "components": [{"type": "UIImage"}]},
      {"name": "Text", "components": [{"type": "TextLabel", "fields": {"text": "still"}}]})"));
  Step(5);
  EXPECT_EQ(display->PresentedFrames(), 1u);
  UIImage& image = *world.FindPath("C/Img")->GetBehaviour<UIImage>();
  TextLabel& text = *world.FindPath("C/Text")->GetBehaviour<TextLabel>();
  // Setting a value equal to the present one must not count as a change, so the count stays at 1
  // over the next three steps.
  image.SetColor(image.GetColor());
  text.SetText("still");
  Step(3);
  EXPECT_EQ(display->PresentedFrames(), 1u) << "same values";
  image.SetColor({1, 0, 0, 1});
  Step(3);
  EXPECT_EQ(display->PresentedFrames(), 2u) << "one frame for one change";
  // The area has to be asked for again before each step. Only its first appearance changes the
  // picture, which takes the count from 2 to 3.
  for (int i = 0; i < 4; ++i) {
    Gui::TextArea({10, 10, 200, 50}, "the same area");
    Step();
  }
  EXPECT_EQ(display->PresentedFrames(), 3u) << "an area asked for every frame draws once";
  // No area is asked for now, so the first of these steps redraws without it and the other two
  // present nothing.
  Step(3);
  EXPECT_EQ(display->PresentedFrames(), 4u) << "and once more when it is gone";
}

TEST_F(DisplayTest, TextsAndPicturesAreMadeOnceAndReused) {
  ASSERT_TRUE(display);
  ASSERT_TRUE(LoadCanvas(R"({"name": "A", "components": [{"type": "UIImage", "fields": {"sprite": "card_back"}}]},
      {"name": "B", "components": [{"type": "UIImage", "fields": {"sprite": "card_back"}}]},
      {"name": "Score", "rect": {"sizeDelta": [200, 40]}, "components": [{"type": "TextLabel", "fields": {"text": "Score 10"}}]})"));
  SceneNode& mover = *world.FindPath("C/A");
  for (int i = 0; i < 10; ++i) {
    mover.SetLocalPosition({static_cast<float>(i), 0, 0});  // forces a redraw every frame
    Step();
  }
  EXPECT_EQ(display->PresentedFrames(), 10u);
  // Ten presented frames needed one text rendering, and the two images sharing card_back needed
  // one upload. Moving a node must not rebuild either.
  EXPECT_EQ(display->DrawStats().textRenders, 1u);
  EXPECT_EQ(display->DrawStats().textureUploads, 1);
  world.FindPath("C/Score")->GetBehaviour<TextLabel>()->SetText("Score 11");
  Step();
  EXPECT_EQ(display->DrawStats().textRenders, 2u);
}

// Probes of a frame with a turned square, a half-width square, a faded square inside an
// alpha group, and an image whose sprite is missing.
TEST_F(DisplayTest, GraphicsDrawWithTheirTransformsTintsAndPlaceholders) {
  ASSERT_TRUE(display);
  ASSERT_TRUE(LoadCanvas(R"(
      {"name": "Turned", "rotation": 45, "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [60, 180],
        "sizeDelta": [60, 60]}, "components": [{"type": "UIImage"}]},
      {"name": "Half", "scale": [0.5, 1, 1], "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [180, 180],
        "sizeDelta": [80, 60]}, "components": [{"type": "UIImage", "fields": {"color": [0, 1, 0, 1]}}]},
      {"name": "Group", "components": [{"type": "AlphaGroup", "fields": {"alpha": 0.5}}], "rect": {"anchorMin": [0, 0],
        "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
        {"name": "Faded", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [60, 60], "sizeDelta": [60, 60]},
         "components": [{"type": "UIImage"}]}]},
      {"name": "Missing", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [180, 60], "sizeDelta": [64, 64]},
        "components": [{"type": "UIImage", "fields": {"sprite": "no_such_sprite"}}]})"));
  // Checked before the first Step: the missing sprite is reported while the scene loads, not when
  // it is drawn.
  EXPECT_TRUE(log.Contains("Missing sprite asset: no_such_sprite"));
  Step();
  const PngImage img = Shot();
  ASSERT_EQ(img.width, 320);
  struct Probe {
    const char* what;
    int x, y;  // pixels, origin top-left
    int r, g, b;
  };
  // Scene y counts from the bottom, so 180 in the scene is row 240 - 180 = 60. The turned square
  // has half side 30 and reaches 30 * 1.414 = 42 along the axes: 38 is inside, while (26, 26) has
  // 26 + 26 = 52 and is outside. The scaled one is 80 * 0.5 = 40 wide, so 15 from its centre is
  // inside and 25 is not. The placeholder starts at 180 - 32 = 148, and offsets 4 and 12 fall in
  // neighbouring cells.
  const Probe probes[] = {
      {"turned square reaches along the diagonal", 60 + 38, 60, 255, 255, 255},
      {"corner of the unturned square stays empty", 60 + 26, 60 - 26, 0, 0, 0},
      {"half width: inside", 180 + 15, 60, 0, 255, 0},
      {"half width: beyond half", 180 + 25, 60, 0, 0, 0},
      {"half alpha over black", 60, 180, 128, 128, 128},
      {"placeholder magenta cell", 180 - 32 + 4, 180 - 32 + 4, 255, 0, 255},
      {"placeholder black cell", 180 - 32 + 12, 180 - 32 + 4, 0, 0, 0},
  };
  for (const Probe& p : probes) {
    const std::uint8_t* px = img.At(p.x, p.y);
    // The margin of 3 takes up rounding, such as 255 * 0.5 = 127.5 becoming 127 or 128.
    EXPECT_NEAR(px[0], p.r, 3) << p.what;
    EXPECT_NEAR(px[1], p.g, 3) << p.what;
    EXPECT_NEAR(px[2], p.b, 3) << p.what;
  }
}

// Runs the same fixture at the size of the stored picture.
class DemoScreenshotTest : public DisplayTest {
 protected:
  DemoScreenshotTest() : DisplayTest(1280, 720) {}
};

// The demonstration scene drawn headless must match the stored picture. A new reference
// is written only when asked for: PAIRFALL_UPDATE_REFERENCES=1.
TEST_F(DemoScreenshotTest, MatchesTheReferencePicture) {
  ASSERT_TRUE(display);
  // The scene is the real content file, but its sprites and fonts come from the folder TestContent
  // wrote. A change to those drawings alters this picture as well.
  const auto text = testtools::ReadWholeFile(kDemoScene);
  ASSERT_TRUE(text.has_value()) << kDemoScene;
  ASSERT_TRUE(loader.LoadSceneFromText("UIDemo", *text)) << ::testing::PrintToString(log.Messages());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(log.Messages());
  Step(2);
  const PngImage actual = Shot();
  const char* update = std::getenv("PAIRFALL_UPDATE_REFERENCES");
  // Any value but exactly "1" leaves the reference alone. After writing, the test is skipped, not
  // passed, since nothing was compared.
  if (update != nullptr && std::strcmp(update, "1") == 0) {
    ASSERT_TRUE(actual.Write(kReference));
    GTEST_SKIP() << "reference written: " << kReference;
  }
  PngImage reference;
  ASSERT_TRUE(PngImage::Read(kReference, reference))
      << "no reference picture " << kReference << "; run once with PAIRFALL_UPDATE_REFERENCES=1 and look at it";
  // Both pictures are read with the same x and y below, so a size mismatch has to stop the test
  // first.
  ASSERT_EQ(actual.width, reference.width);
  ASSERT_EQ(actual.height, reference.height);
  constexpr int kChannelTolerance = 24;
  // At 1280 by 720 there are 921600 pixels, so up to 1843 may differ and 1844 fail.
  constexpr double kAllowedShare = 0.002;  // of all pixels, for font rendering differences
  std::size_t off = 0;
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x) {
      const std::uint8_t* a = actual.At(x, y);
      const std::uint8_t* b = reference.At(x, y);
      // Compares red, green and blue but not alpha. The break counts a pixel once, however many of
      // its channels are off.
      for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > kChannelTolerance) {
          ++off;
          break;
        }
    }
  const double share = static_cast<double>(off) / (static_cast<double>(actual.width) * actual.height);
  if (share > kAllowedShare) {
    // Kept outside the fixture's own folder under a fixed name, where the failure message points
    // to it.
    const auto kept = std::filesystem::temp_directory_path() / "UIDemo_actual.png";
    actual.Write(kept);
    FAIL() << off << " pixels differ from " << kReference << "; this frame is at " << kept.string();
  }
}

}  // namespace
}  // namespace pf::test
