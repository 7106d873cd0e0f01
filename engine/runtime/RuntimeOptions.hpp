#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace pf {

struct RuntimeOptions {
  bool headless = false;
  int width = 1280;
  int height = 720;
  std::optional<int> frames;            // stop after this many frames
  std::optional<float> fixedDelta;      // headless default 1/60
  std::filesystem::path dataDir;        // empty: the user's data folder
  std::filesystem::path contentDir;     // empty: the built-in content folder
  std::string scene;                    // empty: the first scene of the build list
  bool loadFirstScene = true;           // tests load their own scenes
  std::filesystem::path script;
  std::filesystem::path screenshot;     // written when the run ends
};

}  // namespace pf
