#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/runtime/ScriptCommand.hpp"

namespace pf {

// A scripted input file: one command a line, '#' starts a comment.
//   wait SECONDS | frames N | click PATH | enter PATH | leave PATH | tap X Y | key NAME
//   hold NAME SECONDS | slider PATH VALUE | screenshot FILE | pause | resume
//   focus-lost | focus-gained | quit
// PATH is a node path from a root of a loaded scene, names joined by '/'.
class Script {
 public:
  // Parses the whole text; on a bad line returns false with an error naming the line.
  static bool Parse(const std::string& text, Script& out, std::string& error);
  static bool Load(const std::filesystem::path& file, Script& out, std::string& error);

  const std::vector<ScriptCommand>& Commands() const { return commands_; }

 private:
  std::vector<ScriptCommand> commands_;
};

}  // namespace pf
