#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/LogCapture.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/PointerSystem.hpp"

namespace pf::test {

// A world with a scene loader and the pointer system on a 1280 x 720 screen. Scenes are
// given as the JSON of their root nodes. CanvasJson() wraps nodes in a canvas whose units are
// pixels, so rectangles read directly: x from the left, y up from the bottom (pixel y is
// 720 - y).
class UiTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  UiTest() {
    Screen::SetSize(kWidth, kHeight);
    Input& in = Input::Current();
    in.PointerUp({0, 0}, false);
    in.PointerLeaveWindow();
    in.ReleaseAll();
    in.BeginFrame();
  }
  ~UiTest() override { Input::Current().ReleaseAll(); }

 public:
  static std::string CanvasJson(const std::string& children, int sortingOrder = 0, const std::string& name = "C") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "fields": {"sortingOrder": )" +
           std::to_string(sortingOrder) +
           R"(}}, {"type": "CanvasScaler", "fields": {"uiScaleMode": "ConstantPixelSize"}}], "children": [)" + children +
           "]}";
  }

 protected:
  bool Load(const std::string& roots) {
    const bool ok = loader.LoadSceneFromText("UiTest", R"({"nodes": [)" + roots + "]}");
    EXPECT_TRUE(ok) << ::testing::PrintToString(log.Messages());
    return ok;
  }
  SceneNode& Find(const std::string& path) {
    SceneNode* n = world.FindPath(path);
    if (n == nullptr) ADD_FAILURE() << "no node " << path;
    return n ? *n : *world.FindPath("C");
  }
  template <typename T>
  T& Get(const std::string& path) {
    T* b = Find(path).GetBehaviour<T>();
    if (b == nullptr) ADD_FAILURE() << path << " has no " << T::StaticType().Name();
    return *b;
  }

  // One frame; this frame's input edges are cleared afterwards, as the platform does.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world.Frame(1.0f / 60.0f);
      Input::Current().BeginFrame();
    }
  }
  // Pixel positions (origin top-left).
  void MoveTo(Vec2 p, bool touch = false) {
    Input::Current().PointerMove(p, touch);
    Step();
  }
  void Press(Vec2 p, bool touch = false) {
    Input::Current().PointerDown(p, touch);
    Step();
  }
  void Release(Vec2 p, bool touch = false) {
    Input::Current().PointerUp(p, touch);
    Step();
  }
  void MouseClick(Vec2 p) {
    MoveTo(p);
    Press(p);
    Release(p);
  }

  World world;
  SceneLoader loader{world, std::filesystem::temp_directory_path()};
  PointerSystem& pointer = PointerSystem::Of(world);
  LogCapture log;
};

}  // namespace pf::test
