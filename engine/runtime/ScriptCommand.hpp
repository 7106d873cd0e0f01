#pragma once
#include <string>
#include <vector>

namespace pf {

// One line of a scripted run.
struct ScriptCommand {
  enum class Kind {
    Wait, Frames, Click, Enter, Leave, Tap, Key, Hold, Slider, Screenshot,
    Pause, Resume, FocusLost, FocusGained, Quit
  };
  Kind kind;
  int line = 0;
  std::string text;     // the line as written, for messages
  std::string path;     // node path, key name or file
  float a = 0.0f;       // seconds, value or x
  float b = 0.0f;       // y
  int count = 0;        // frames
};

}  // namespace pf
