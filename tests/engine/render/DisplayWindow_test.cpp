// The windowed display on SDL's dummy video driver: window events reach the engine's
// input, screen and world state, and a window's frame can be read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/assets/AssetStore.hpp"
#include "engine/core/LogCapture.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/PngImage.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "tools/TempFolder.hpp"

namespace pf::test {
namespace {

// Opens a window display with default options on a driver that shows nothing, after putting the
// shared input state back to idle.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    // The override priority makes the hint win over an SDL_VIDEODRIVER set in the environment. It
    // has to be in place before Create, since SDL picks its driver when video starts.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    Input& in = Input::Current();
    // Input::Current() outlives a single test, so a pointer or key left down earlier is let go
    // here. BeginFrame comes last to clear the edges these releases may leave.
    in.PointerUp({0, 0}, false);
    in.PointerLeaveWindow();
    in.ReleaseAll();
    in.BeginFrame();
    display = Display::Create(world, {});
  }
  ~WindowTest() override {
    // The display closes while the world it was created on still exists, and before the driver
    // hint is given back.
    display.reset();
    Input::Current().ReleaseAll();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  // One platform step: this frame's edges cleared, then the queued events pumped.
  bool Pump(const std::function<void(SDL_Event&)>& fill) {
    // Zeroed, so fields a test leaves alone read as 0, for example key.repeat. SDL_PushEvent
    // copies the event into its queue, so a local is enough. BeginFrame must run before
    // PumpEvents, or it would wipe the edges the event has just set.
    SDL_Event e{};
    fill(e);
    SDL_PushEvent(&e);
    Input::Current().BeginFrame();
    return display->PumpEvents();
  }

  LogCapture log;
  World world;
  std::unique_ptr<Display> display;
};

TEST_F(WindowTest, PointerKeysAndWindowStateReachTheEngine) {
  ASSERT_TRUE(display) << ::testing::PrintToString(log.Messages());
  // Bound once and read after each Pump, so the checks below rely on it referring to the live
  // pointer state.
  const Input::Pointer& p = Input::GetPointer();
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);

  Pump([](SDL_Event& e) {
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
  });
  EXPECT_TRUE(p.present);
  EXPECT_FALSE(p.isTouch);
  EXPECT_FLOAT_EQ(p.position.x, 100.0f);
  EXPECT_FLOAT_EQ(p.position.y, 50.0f);

  Pump([](SDL_Event& e) {
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 110;
    e.button.y = 60;
  });
  EXPECT_TRUE(p.down);
  EXPECT_TRUE(p.pressedThisFrame);
  Pump([](SDL_Event& e) {
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 110;
    e.button.y = 60;
  });
  EXPECT_FALSE(p.down);
  EXPECT_TRUE(p.releasedThisFrame);

  // SDL marks mouse events it derives from touches with SDL_TOUCH_MOUSEID. The same touch also
  // arrives as a finger event, so taking both would press twice.
  Pump([](SDL_Event& e) {
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
  });
  EXPECT_FALSE(p.pressedThisFrame) << "mouse events made up from touches are skipped";
  // SDL gives finger positions as fractions of the window: 0.5 * 1280 = 640 and 0.25 * 720 = 180.
  Pump([](SDL_Event& e) {
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
  });
  EXPECT_TRUE(p.isTouch);
  EXPECT_TRUE(p.down);
  EXPECT_FLOAT_EQ(p.position.x, 640.0f);
  EXPECT_FLOAT_EQ(p.position.y, 180.0f);
  Pump([](SDL_Event& e) {
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
  });
  EXPECT_FALSE(p.present) << "a lifted finger leaves";

  Pump([](SDL_Event& e) {
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RIGHT;
  });
  EXPECT_TRUE(Input::GetKeyDown(Key::Right));
  // Pump clears the press edge of the first event, and the repeat must not set it again, while the
  // held state stays on until the key-up.
  Pump([](SDL_Event& e) {
    e.type = SDL_KEYDOWN;
    e.key.repeat = 1;
    e.key.keysym.sym = SDLK_RIGHT;
  });
  EXPECT_FALSE(Input::GetKeyDown(Key::Right)) << "key repeats are not presses";
  EXPECT_TRUE(Input::GetKey(Key::Right));
  Pump([](SDL_Event& e) {
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_RIGHT;
  });
  EXPECT_FALSE(Input::GetKey(Key::Right));

  // The inner lambda copies which, because the outer call has already returned when Pump runs it.
  const auto windowEvent = [](Uint8 which) {
    return [which](SDL_Event& e) {
      e.type = SDL_WINDOWEVENT;
      e.window.event = which;
    };
  };
  Pump(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(world.IsPaused());
  Pump(windowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(world.IsPaused());
  Pump(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(world.IsFocused());
  Pump(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(world.IsFocused());
  EXPECT_FALSE(Pump([](SDL_Event& e) { e.type = SDL_QUIT; })) << "closing the window ends the run";
}

TEST_F(WindowTest, AWindowFrameIsReadBackAsDrawn) {
  ASSERT_TRUE(display);
  // The scene comes from text and names no sprite or font, so the folder need not exist.
  SceneLoader loader(world, "/nonexistent");
  // Anchor and pivot [0, 1] mean the top-left corner, as y points up in the scene. The 40 by 30
  // box thus covers columns 0 to 39 and rows 0 to 29: the probe at (10, 10) lies inside it and the
  // one at (50, 10) to its right.
  ASSERT_TRUE(loader.LoadSceneFromText("W", R"({"nodes": [{"name": "C", "components": [{"type": "Canvas"},
      {"type": "CanvasScaler", "fields": {"uiScaleMode": "ConstantPixelSize"}}], "children": [
      {"name": "Red", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [40, 30]},
       "components": [{"type": "UIImage", "fields": {"color": [1, 0, 0, 1]}}]}]}]})"));
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(display->PresentedFrames(), 1u);
  testtools::TempFolder folder;
  ASSERT_TRUE(display->SaveScreenshot(folder / "window.png"));
  PngImage shot;
  ASSERT_TRUE(PngImage::Read(folder / "window.png", shot));
  ASSERT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.At(10, 10)[0], 255) << "the red box in the top-left corner";
  EXPECT_EQ(shot.At(10, 10)[1], 0);
  EXPECT_EQ(shot.At(50, 10)[0], 0) << "black beside it";
}

TEST(DisplayOpenTest, AFailureGivesNoDisplayAndOneError) {
  // SDL knows no driver of this name, so starting video fails. The checks use EXPECT, which lets
  // the test go on to the hint reset even when one of them fails.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no_such_driver", SDL_HINT_OVERRIDE);
  LogCapture log;
  World world;
  EXPECT_EQ(Display::Create(world, {}), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << ::testing::PrintToString(log.Messages());
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
}  // namespace pf::test
