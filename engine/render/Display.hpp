#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/World.hpp"

namespace pf {

// The game window, or an off-screen picture of the same size for headless runs. Draws the
// UI in the world's draw phase, and presents a new frame only when something visible
// changed (World::VisualVersion) or the size did; the game logic still runs every frame,
// and a still screen costs almost nothing.
class Display : public FrameSystem {
 public:
  struct Options {
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::string title = "Pairfall";
  };

  // A window (resizable, high-DPI aware, vsync) or, headless, a software renderer drawing
  // into an off-screen surface. Also gives the world its pointer system. nullptr, with one
  // error logged, when it cannot be made.
  static std::unique_ptr<Display> Create(World& world, const Options& options);

  ~Display() override;

  // Window events into pf::Input, pf::Screen (size, fullscreen flag applied) and the
  // world's pause and focus. False once the window has been closed. Headless: nothing,
  // true. Call after Input::BeginFrame and before World::Frame.
  virtual bool PumpEvents() = 0;
  // Writes the frame as drawn to a PNG file (drawing first if nothing was drawn yet).
  virtual bool SaveScreenshot(const std::filesystem::path& png) = 0;
  // Frames drawn and presented so far.
  virtual std::uint64_t PresentedFrames() const = 0;

  // What drawing has cost so far, for tests and benchmarks.
  struct Stats {
    std::uint64_t textRenders = 0;   // texts rendered into textures
    std::size_t cachedTexts = 0;     // rendered texts kept now
    int textureUploads = 0;          // pictures uploaded from their files
  };
  virtual Stats DrawStats() const = 0;

  void OnWorldDestroyed() override;

 protected:
  explicit Display(World& world);
  World* GetWorld() const { return world_; }

 private:
  World* world_;
};

}  // namespace pf
