/*
 * Runs the SDL side of the game's picture. With a window, PumpEvents feeds input, pause and focus
 * and brings the screen size up to date; headless, a software renderer draws into a surface and no
 * events are read. OnDrawPhase refreshes the UI tree, then draws only when the content, the size
 * or the window calls for it, and otherwise waits out the frame. What was last drawn is remembered
 * in a few fields, which a headless SaveScreenshot also uses. Init has to succeed first, which
 * Open sees to.
 */
#include "engine/render/SdlDisplay.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/SdlKeys.hpp"
#include "engine/ui/Gui.hpp"
#include "engine/ui/UiTree.hpp"

namespace pf::render {

namespace {
constexpr int kDefaultRefreshRate = 60;
constexpr int kMinSize = 1;
constexpr Uint32 kHeadlessFormat = SDL_PIXELFORMAT_ARGB8888;
}  // namespace

std::unique_ptr<Display> SdlDisplay::Open(World& world, const Options& options) {
  std::unique_ptr<SdlDisplay> display(new SdlDisplay(world, options));
  std::string why;
  // A failed Init leaves the display half built; returning destroys it, which releases what was
  // made and takes it out of the world.
  if (!display->Init(why)) {
    Log::Error("Cannot open the display: " + why);
    return nullptr;
  }
  return display;
}

SdlDisplay::SdlDisplay(World& world, const Options& options) : Display(world), options_(options) {}

SdlDisplay::~SdlDisplay() {
  // Textures before the renderer, the renderer before its window or surface.
  ui_.reset();
  renderer_.reset();
  surface_.reset();
  window_.reset();
}

bool SdlDisplay::Init(std::string& why) {
  const int width = std::max(options_.width, kMinSize);
  const int height = std::max(options_.height, kMinSize);
  if (options_.headless) {
    if (!libraries_.Start(false, why)) return false;
    Screen::SetSize(width, height);
    return MakeHeadlessTarget(width, height, why);
  }
  if (!libraries_.Start(true, why)) return false;
  // SDL reads this hint when a texture is created, so it is set before anything is drawn.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (Screen::FullScreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 flags));
  if (!window_) return why = std::string("SDL window: ") + SDL_GetError(), false;
  // Remembers what the window was created with, so ApplyFullScreen acts only on a later change.
  fullscreenApplied_ = Screen::FullScreen();
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) {
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_) return why = std::string("SDL renderer: ") + SDL_GetError(), false;
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  ui_ = std::make_unique<UiRenderer>(renderer_.get(), software);
  SyncSize();
  SDL_DisplayMode mode{};
  // SDL gives 0 for an unknown rate; the default also keeps WaitOutFrame from dividing by zero.
  refreshRate_ = SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate
                                                                                                : kDefaultRefreshRate;
  lastFrame_ = std::chrono::steady_clock::now();
  return true;
}

// Makes, or remakes at a new size, the surface and the renderer that draws into it. The old ones
// go in order of dependence, and clearing drawnOnce_ forces a draw, as the new surface holds no
// picture yet.
bool SdlDisplay::MakeHeadlessTarget(int width, int height, std::string& why) {
  ui_.reset();
  renderer_.reset();
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kHeadlessFormat));
  if (!surface_) return why = std::string("off-screen surface: ") + SDL_GetError(), false;
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) return why = std::string("software renderer: ") + SDL_GetError(), false;
  ui_ = std::make_unique<UiRenderer>(renderer_.get(), true);
  drawnOnce_ = false;
  return true;
}

// ---------------------------------------------------------------------------------
// Events

bool SdlDisplay::PumpEvents() {
  if (!window_) return true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  // After the events, so that a resize among them already shows in the screen size when this call
  // returns.
  SyncSize();
  ApplyFullScreen();
  return !closed_;
}

Vec2 SdlDisplay::WindowToPixels(float x, float y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  // Without a usable window size the scaling would divide by zero, so the point passes unchanged.
  // Otherwise a window 800 points wide with a 1600 pixel screen turns x = 100 into 200.
  if (ww <= 0 || wh <= 0) return {x, y};
  // High-DPI windows report the pointer in points; the screen is measured in pixels.
  return {x * static_cast<float>(Screen::Width()) / static_cast<float>(ww),
          y * static_cast<float>(Screen::Height()) / static_cast<float>(wh)};
}

void SdlDisplay::HandleEvent(const SDL_Event& e) {
  Input& input = Input::Current();
  World* world = GetWorld();
  switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_KEYDOWN:
      // Holding a key makes SDL repeat the event; only the first counts as a press.
      if (!e.key.repeat) input.PressKey(KeyFromSdl(e.key.keysym.sym));
      break;
    case SDL_KEYUP: input.ReleaseKey(KeyFromSdl(e.key.keysym.sym)); break;
    // Touches arrive as finger events; the mouse events SDL makes up from them are skipped.
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        input.PointerMove(WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), false);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.PointerDown(WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), false);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input.PointerUp(WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), false);
      break;
    // One finger is the pointer; others are ignored until it lifts.
    case SDL_FINGERDOWN:
      if (!fingerDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        // SDL gives finger positions as fractions of the window, so 0.5 on a screen 1280 wide is x
        // = 640.
        input.PointerDown({e.tfinger.x * Screen::Width(), e.tfinger.y * Screen::Height()}, true);
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_)
        input.PointerMove({e.tfinger.x * Screen::Width(), e.tfinger.y * Screen::Height()}, true);
      break;
    case SDL_FINGERUP:
      // Only the finger that became the pointer can end the touch; after that the next finger to
      // go down takes over.
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        input.PointerUp({e.tfinger.x * Screen::Width(), e.tfinger.y * Screen::Height()}, true);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      if (world) world->SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (world) world->SetPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
        case SDL_WINDOWEVENT_LEAVE: input.PointerLeaveWindow(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (world) world->SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (world) world->SetPaused(false);
          // The world's version may be the same as before, so the redraw has to be asked for
          // separately.
          exposed_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (world) world->SetFocused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (world) world->SetFocused(false);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: exposed_ = true; break;
        default: break;
      }
      break;
    default: break;
  }
}

// Takes the size in pixels, not window points. A failed query or a zero size keeps the last one.
void SdlDisplay::SyncSize() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0 && w > 0 && h > 0) Screen::SetSize(w, h);
}

void SdlDisplay::ApplyFullScreen() {
  const bool wanted = Screen::FullScreen();
  if (wanted == fullscreenApplied_) return;
  if (SDL_SetWindowFullscreen(window_.get(), wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Cannot change the display mode: ") + SDL_GetError());
  }
  // Marked as applied even after a failure, so a refused change is tried and logged once, not
  // every frame.
  fullscreenApplied_ = wanted;
  exposed_ = true;
}

// ---------------------------------------------------------------------------------
// Drawing

Display::Stats SdlDisplay::DrawStats() const {
  Stats s;
  if (!ui_) return s;
  s.textRenders = ui_->Texts().Renders();
  s.cachedTexts = ui_->Texts().Size();
  s.textureUploads = ui_->Textures().Uploads();
  return s;
}

void SdlDisplay::DrawFrame() {
  ui_->Draw(*GetWorld());
}

void SdlDisplay::OnDrawPhase() {
  World* world = GetWorld();
  if (world == nullptr || !renderer_) return;
  // Done before the test for changes, so the UI tree is refreshed even on frames that draw
  // nothing.
  UiTree::Refresh(*world, canvases_);
  Gui::Publish(*world);
  const int w = Screen::Width(), h = Screen::Height();
  // Headless, there is no window to resize, so the surface follows a size set through Screen.
  if (!window_ && (w != surface_->w || h != surface_->h) && w > 0 && h > 0) {
    std::string why;
    if (!MakeHeadlessTarget(w, h, why)) {
      Log::Error("Cannot resize the off-screen picture: " + why);
      return;
    }
  }
  // A minimised window shows nothing, and vsync may not hold its loop back.
  if (window_ && (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) {
    // exposed_ is left alone here, so a pending redraw still happens when the window shows again.
    WaitOutFrame();
    return;
  }
  const bool changed = !drawnOnce_ || exposed_ || world->VisualVersion() != drawnVersion_ || w != drawnWidth_ ||
                       h != drawnHeight_;
  if (!changed) {
    WaitOutFrame();
    return;
  }
  DrawFrame();
  SDL_RenderPresent(renderer_.get());
  ++presented_;
  // Read after drawing, so a change marked by the drawing itself does not cause another frame.
  drawnVersion_ = world->VisualVersion();
  drawnWidth_ = w;
  drawnHeight_ = h;
  drawnOnce_ = true;
  exposed_ = false;
  lastFrame_ = std::chrono::steady_clock::now();
}

// Does nothing in the browser, where the page calls once per displayed frame. Headless runs return
// at once and are not slowed down.
void SdlDisplay::WaitOutFrame() {
#ifndef __EMSCRIPTEN__
  // Nothing to present, so vsync does not pace the loop: sleep out the rest of a display
  // frame instead of spinning.
  if (!window_) return;
  // At 60 Hz the budget is 16666 microseconds, so 5000 already spent leave a sleep of 11666.
  const auto budget = std::chrono::microseconds(1000000 / refreshRate_);
  const auto elapsed = std::chrono::steady_clock::now() - lastFrame_;
  if (elapsed < budget) std::this_thread::sleep_for(budget - elapsed);
  lastFrame_ = std::chrono::steady_clock::now();
#endif
}

bool SdlDisplay::SaveScreenshot(const std::filesystem::path& png) {
  World* world = GetWorld();
  if (!renderer_) return false;
  if (!window_) {
    // The surface keeps its picture between frames, so it is drawn here only if that has not
    // happened yet. The drawn fields are then set as in OnDrawPhase, which keeps the next frame
    // from drawing the same content again.
    if (!drawnOnce_ && world != nullptr) {
      UiTree::Refresh(*world, canvases_);
      Gui::Publish(*world);
      DrawFrame();
      SDL_RenderPresent(renderer_.get());
      ++presented_;
      drawnVersion_ = world->VisualVersion();
      drawnWidth_ = Screen::Width();
      drawnHeight_ = Screen::Height();
      drawnOnce_ = true;
    }
    if (IMG_SavePNG(surface_.get(), png.string().c_str()) != 0) {
      Log::Warning("Cannot write the screenshot " + png.string() + ": " + IMG_GetError());
      return false;
    }
    return true;
  }
  // After a present the back buffer is undefined, so the frame is drawn again to read it.
  if (world != nullptr) DrawFrame();
  // The redraw is not presented, so the frame count and the drawn fields stay as they are.
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0) return false;
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!shot || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
    Log::Warning(std::string("Cannot read the frame back: ") + SDL_GetError());
    return false;
  }
  if (IMG_SavePNG(shot.get(), png.string().c_str()) != 0) {
    Log::Warning("Cannot write the screenshot " + png.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace pf::render
