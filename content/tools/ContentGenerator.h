#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Surface.h"
#include "Synth.h"

namespace pfgen {

struct GeneratorOptions {
  std::string outDir;
  std::string fontDir = "/usr/share/fonts/truetype/dejavu";
  int jobs = 1;
  std::string contactSheet;  // optional review picture of every card; never part of the content
};

// Renders every texture and clip into outDir/textures and outDir/audio, copies the fonts to
// outDir/fonts, removes files a previous run left that are no longer produced, and writes
// outDir/assets.json last, so an interrupted run leaves no index and the build reruns it.
// Output bytes depend only on this program, never on the clock, the job count or the order
// the workers finish in.
class ContentGenerator {
 public:
  explicit ContentGenerator(GeneratorOptions options);

  // Returns false after printing the reason to standard error.
  bool run();

 private:
  struct TextureJob {
    std::string id;
    int width;
    int height;
    std::function<void(Surface&)> paint;
  };
  struct ClipJob {
    std::string id;
    std::function<audio::Samples()> render;
  };

  void planTextures();
  void planClips();
  bool renderAll();
  bool copyFonts();
  void removeStale() const;
  bool writeIndex() const;
  bool writeContactSheet() const;

  GeneratorOptions options_;
  std::vector<TextureJob> textures_;
  std::vector<ClipJob> clips_;
  std::uintmax_t bytesWritten_ = 0;
};

}  // namespace pfgen
