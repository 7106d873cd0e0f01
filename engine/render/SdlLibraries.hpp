#pragma once
#include <string>

namespace pf::render {

// Holds the SDL subsystems drawing needs for as long as it lives: video (for a window),
// fonts and picture files. Each one is released by its destructor.
class SdlLibraries {
 public:
  SdlLibraries() = default;
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

  // False, with the reason in `why`, when a library does not start.
  bool Start(bool video, std::string& why);

 private:
  bool video_ = false;
  bool fonts_ = false;
};

}  // namespace pf::render
