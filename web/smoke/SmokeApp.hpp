#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/platform/web/BrowserVaultStorage.hpp"

// The smoke page: a coloured rectangle that changes colour when tapped, a tile loaded from a
// PNG, a line of text and a click sound. The tap count is kept in browser storage, so a
// reload shows the colour of the last tap.
//
// Besides the frame contract of pf::BrowserPage it publishes window.pairfallSmoke =
// {taps, colour: [r, g, b], mobile, audio, playing, storage, width, height, pixelWidth,
// pixelHeight} after every frame, and the rectangle always covers the middle 40% x 30% of
// the page.
class SmokeApp {
 public:
  // Opens the window and loads everything; false (reported to the page) when it cannot.
  bool Start();
  // One frame: events, drawing, the page report.
  void Frame();

 private:
  bool Fail(const std::string& what);
  void LoadTaps();
  void SaveTaps();
  void OnPointerDown(int x, int y);
  void Layout();
  void RenderText();
  void Publish() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* tile_ = nullptr;
  SDL_Texture* text_ = nullptr;
  TTF_Font* font_ = nullptr;
  Mix_Chunk* click_ = nullptr;
  pf::BrowserVaultStorage storage_;
  std::string storageState_ = "absent";
  std::string shownText_;
  bool audio_ = false;
  bool mobile_ = false;
  int taps_ = 0;
  int width_ = 0;         // the page, in CSS pixels
  int height_ = 0;
  int pixelWidth_ = 0;    // the drawing buffer
  int pixelHeight_ = 0;
  float scale_ = 1.0f;    // drawing-buffer pixels per CSS pixel
  int fontPixels_ = 0;
};
