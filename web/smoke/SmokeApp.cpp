/*
 * Runs a small browser page that exercises drawing, fonts, audio, input and storage together.
 * Start opens the SDL parts, reads the stored tap count and measures the canvas; it must succeed
 * before Frame is called. Each Frame handles input, redraws the whole picture and then publishes
 * the state to the page's JavaScript. A tap inside the box raises the count, which picks the box
 * colour, goes into the text and is stored at once.
 */
#include "SmokeApp.hpp"

#include <SDL_image.h>
#include <emscripten.h>

#include <cstdlib>

#include "engine/platform/web/BrowserPage.hpp"

// Puts a fresh object on window at each call, where page scripts can read it. The double negation
// turns C ints into booleans, while playing stays a number; storage arrives as a pointer into wasm
// memory and has to be decoded.
EM_JS(void, pf_smoke_publish,
      (int taps, int r, int g, int b, int mobile, int audio, int playing, const char* storage, int width, int height,
       int pixelWidth, int pixelHeight),
      {
        window.pairfallSmoke = {
          taps : taps,
          colour : [ r, g, b ],
          mobile : !!mobile,
          audio : !!audio,
          playing : playing,
          storage : UTF8ToString(storage),
          width : width,
          height : height,
          pixelWidth : pixelWidth,
          pixelHeight : pixelHeight
        };
      });

namespace {

constexpr const char* kFontPath = "/content/fonts/DejaVuSans.ttf";
constexpr const char* kTilePath = "/content/smoke/tile.png";
constexpr const char* kClickPath = "/content/smoke/click.wav";
constexpr const char* kTapsPrefix = "taps=";
constexpr int kFontCssPixels = 20;
constexpr int kMargin = 16;
constexpr int kTileSize = 48;
constexpr SDL_Color kBackground{29, 35, 48, 255};
constexpr SDL_Color kTextColour{240, 240, 240, 255};
constexpr SDL_Color kPalette[] = {{231, 76, 60, 255}, {46, 204, 113, 255}, {52, 152, 219, 255}};
constexpr int kPaletteSize = sizeof(kPalette) / sizeof(kPalette[0]);

// Works in whatever unit it is given: Frame passes pixels to draw, OnPointerDown passes window
// units to test a hit. For 1280 by 720 the box starts at 384, 252 and measures 512 by 216.
SDL_Rect Box(int width, int height) {
  return SDL_Rect{width * 3 / 10, height * 35 / 100, width * 4 / 10, height * 3 / 10};
}

}  // namespace

bool SmokeApp::Start() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) return Fail("SDL_Init");
  if (TTF_Init() != 0) return Fail("TTF_Init");
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return Fail("IMG_Init");

  // The page's CSS gives the canvas its size; SDL follows it (and devicePixelRatio) when
  // the window is resizable and allows high DPI.
  window_ = SDL_CreateWindow("Pairfall", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) return Fail("SDL_CreateWindow");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) return Fail("SDL_CreateRenderer");

  tile_ = IMG_LoadTexture(renderer_, kTilePath);
  if (tile_ == nullptr) return Fail(kTilePath);

  // A page may have no audio device; the smoke still runs and says so.
  audio_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  // With no device click_ stays null and Start goes on, but once audio is open a missing sound
  // file is an error.
  if (audio_) {
    click_ = Mix_LoadWAV(kClickPath);
    if (click_ == nullptr) return Fail(kClickPath);
  }

  mobile_ = pf::BrowserPage::IsMobile();
  LoadTaps();
  // Needs the window and renderer, and opens the font that RenderText uses.
  Layout();
  return true;
}

void SmokeApp::Frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
      // Touches arrive here too, as SDL's synthesized mouse presses in window coordinates.
      OnPointerDown(event.button.x, event.button.y);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      Layout();
    }
  }

  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The pixel size can change without a resize event, for instance when the device pixel ratio
  // changes, so it is compared in each frame.
  if (w != pixelWidth_ || h != pixelHeight_) Layout();

  SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
  SDL_RenderClear(renderer_);

  // The palette repeats: with three colours, 4 taps give index 1.
  const SDL_Color c = kPalette[taps_ % kPaletteSize];
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_Rect box = Box(pixelWidth_, pixelHeight_);
  SDL_RenderFillRect(renderer_, &box);

  // Sizes are kept in CSS pixels and scaled here; at a scale of 2 the margin is 32 and the tile
  // 96.
  const int margin = static_cast<int>(kMargin * scale_);
  const int tile = static_cast<int>(kTileSize * scale_);
  const SDL_Rect tileRect{margin, margin, tile, tile};
  SDL_RenderCopy(renderer_, tile_, nullptr, &tileRect);

  RenderText();
  if (text_ != nullptr) {
    int tw = 0, th = 0;
    SDL_QueryTexture(text_, nullptr, nullptr, &tw, &th);
    // Sits one margin right of the tile and is centred on its height.
    const SDL_Rect textRect{2 * margin + tile, margin + (tile - th) / 2, tw, th};
    SDL_RenderCopy(renderer_, text_, nullptr, &textRect);
  }

  SDL_RenderPresent(renderer_);
  pf::BrowserPage::ReportFrame();
  Publish();
}

// Returns false so that Start can report and leave in one statement. The SDL satellite libraries
// share SDL's error string, so one call serves them all.
bool SmokeApp::Fail(const std::string& what) {
  const std::string message = what + ": " + SDL_GetError();
  SDL_Log("%s", message.c_str());
  pf::BrowserPage::ReportError(message.c_str());
  return false;
}

void SmokeApp::LoadTaps() {
  const pf::LoadResult loaded = storage_.Load();
  // Nothing stored is the normal first run and leaves the count as it is.
  if (loaded.kind == pf::LoadResult::Kind::Absent) return;
  const std::string& text = loaded.text;
  const std::string prefix = kTapsPrefix;
  char* end = nullptr;
  // A load that did not succeed or a wrong prefix gives -1, which sends it to the quarantine path
  // below.
  const long taps = loaded.kind == pf::LoadResult::Kind::Loaded && text.rfind(prefix, 0) == 0
                        ? std::strtol(text.c_str() + prefix.size(), &end, 10)
                        : -1;
  // The whole rest of the text must be one non-negative number: "taps=12" is taken, while "taps=",
  // "taps=12x" and "taps=-3" are not.
  if (taps >= 0 && end != nullptr && *end == '\0' && end != text.c_str() + prefix.size()) {
    taps_ = static_cast<int>(taps);
    storageState_ = "loaded";
    return;
  }
  std::string movedTo;
  // The bad data is moved aside rather than overwritten, and the outcome is kept for Publish to
  // show.
  storageState_ = storage_.QuarantineBad(&movedTo) ? "quarantined " + movedTo : "stuck: " + storage_.LastError();
}

void SmokeApp::SaveTaps() {
  storageState_ = storage_.Store(kTapsPrefix + std::to_string(taps_)) ? "saved" : "failed: " + storage_.LastError();
}

void SmokeApp::OnPointerDown(int x, int y) {
  const SDL_Rect box = Box(width_, height_);
  const SDL_Point point{x, y};
  if (!SDL_PointInRect(&point, &box)) return;
  ++taps_;
  SaveTaps();
  // Channel -1 lets the mixer choose a free channel, so quick taps can overlap.
  if (click_ != nullptr) Mix_PlayChannel(-1, click_, 0);
}

void SmokeApp::Layout() {
  SDL_GetWindowSize(window_, &width_, &height_);
  SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_);
  // A 1280 wide window with 2560 pixels gives 2; a zero width falls back to 1 instead of dividing
  // by zero.
  scale_ = width_ > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(width_) : 1.0f;
  // Adding a half rounds to the nearest size: 20 at a scale of 1.33 gives 27, not 26.
  const int fontPixels = static_cast<int>(kFontCssPixels * scale_ + 0.5f);
  if (fontPixels != fontPixels_ || font_ == nullptr) {
    if (font_ != nullptr) TTF_CloseFont(font_);
    font_ = TTF_OpenFont(kFontPath, fontPixels);
    fontPixels_ = fontPixels;
    // Forgetting the shown line makes RenderText draw it again with the new font, though the words
    // are the same.
    shownText_.clear();
  }
}

void SmokeApp::RenderText() {
  const std::string line =
      "Pairfall web smoke\ntaps " + std::to_string(taps_) + " \xC2\xB7 " + (mobile_ ? "mobile" : "desktop");
  // The texture is rebuilt only when the line or font has changed, not in each frame.
  if (line == shownText_ || font_ == nullptr) return;
  shownText_ = line;
  if (text_ != nullptr) SDL_DestroyTexture(text_);
  text_ = nullptr;
  // A wrap width of 0 breaks the text only at its newline.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font_, line.c_str(), kTextColour, 0);
  if (surface == nullptr) return;
  text_ = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
}

void SmokeApp::Publish() const {
  const SDL_Color c = kPalette[taps_ % kPaletteSize];
  // Channel -1 asks how many channels are playing; the mixer is asked only if audio was opened.
  pf_smoke_publish(taps_, c.r, c.g, c.b, mobile_ ? 1 : 0, audio_ ? 1 : 0, audio_ ? Mix_Playing(-1) : 0,
                   storageState_.c_str(), width_, height_, pixelWidth_, pixelHeight_);
}
