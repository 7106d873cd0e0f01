/*
 * The object owns a window or an off-screen surface, the renderer made for it and the UI renderer
 * that draws through that. Its constructor is private, so callers obtain one from Open and hold it
 * through the Display interface.
 */
#pragma once
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Display.hpp"
#include "engine/render/SdlHandles.hpp"
#include "engine/render/SdlLibraries.hpp"
#include "engine/render/UiRenderer.hpp"

namespace pf::render {

// The SDL display: a window with an accelerated renderer, or headless a software renderer
// into a surface.
class SdlDisplay final : public Display {
 public:
  static std::unique_ptr<Display> Open(World& world, const Options& options);
  ~SdlDisplay() override;

  bool PumpEvents() override;
  bool SaveScreenshot(const std::filesystem::path& png) override;
  std::uint64_t PresentedFrames() const override { return presented_; }
  Stats DrawStats() const override;

  void OnDrawPhase() override;

 private:
  SdlDisplay(World& world, const Options& options);
  bool Init(std::string& why);
  bool MakeHeadlessTarget(int width, int height, std::string& why);
  void HandleEvent(const SDL_Event& e);
  Vec2 WindowToPixels(float x, float y) const;
  void SyncSize();
  void ApplyFullScreen();
  void DrawFrame();
  void WaitOutFrame();

  Options options_;
  // Declaration order matters: members are destroyed in reverse, so the UI renderer goes first,
  // then the renderer, then its surface or window, and the SDL libraries are released last.
  SdlLibraries libraries_;
  WindowPtr window_;
  // The headless renderer draws into this surface, so it is declared above renderer_ and outlives
  // it.
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<UiRenderer> ui_;
  std::vector<Canvas*> canvases_;
  std::uint64_t presented_ = 0;
  std::uint64_t drawnVersion_ = 0;
  int drawnWidth_ = 0;
  int drawnHeight_ = 0;
  bool drawnOnce_ = false;
  bool exposed_ = false;
  bool fullscreenApplied_ = false;
  bool closed_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  int refreshRate_ = 60;  // frames a second a still window paces itself to
  std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace pf::render
