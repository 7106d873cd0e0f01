/*
 * Turns script text into a list of ScriptCommand values, checking each line's verb, argument
 * count, numbers and key names up front. Load reads a file and passes its text to Parse, which
 * stops at the first bad line. Node paths are stored unchecked, since they can only be resolved
 * once scenes are loaded.
 */
#include "engine/runtime/Script.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/Key.hpp"

namespace pf {

namespace {
// Accepts the word only if strtof consumes all of it and the result is finite: "1.5s", "nan" and
// "1e99", which overflows to infinity, are refused. `out` may be overwritten even on failure.
bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// Digits only, so signs are refused. Nine digits at most keeps the value at or below 999999999,
// which fits a 32-bit int, so atoi cannot overflow.
bool ParseCount(const std::string& s, int& out) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::atoi(s.c_str());
  return true;
}

// Splits on any whitespace, which also drops the '\r' of Windows line endings. There is no
// quoting, so a path or file name cannot contain a space.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}
}  // namespace

bool Script::Parse(const std::string& text, Script& out, std::string& error) {
  // Earlier contents are discarded first. When a later line is bad, `out` keeps the commands
  // parsed before it, so callers must go by the return value.
  out.commands_.clear();
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number in a message matches the line in the file.
    ++lineNo;
    // Without a '#', find gives npos and substr keeps the whole line. A '#' cuts the line
    // anywhere, even inside a path.
    std::string line = raw.substr(0, raw.find('#'));
    const std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    auto bad = [&](const std::string& why) {
      error = "script line " + std::to_string(lineNo) + ": " + why + ": " + raw;
      return false;
    };
    // Quit is just a starting value; each accepted branch below sets the kind. The raw line is
    // kept, comment included, for messages.
    ScriptCommand c{ScriptCommand::Kind::Quit, lineNo, raw};
    const std::string& verb = w[0];
    const std::size_t args = w.size() - 1;
    using K = ScriptCommand::Kind;
    if (verb == "wait") {
      c.kind = K::Wait;
      if (args != 1 || !ParseFloat(w[1], c.a) || c.a < 0) return bad("expected wait SECONDS");
    } else if (verb == "frames") {
      c.kind = K::Frames;
      if (args != 1 || !ParseCount(w[1], c.count)) return bad("expected frames N");
    } else if (verb == "click" || verb == "enter" || verb == "leave") {
      c.kind = verb == "click" ? K::Click : verb == "enter" ? K::Enter : K::Leave;
      if (args != 1) return bad("expected " + verb + " PATH");
      c.path = w[1];
    } else if (verb == "tap") {
      c.kind = K::Tap;
      if (args != 2 || !ParseFloat(w[1], c.a) || !ParseFloat(w[2], c.b)) return bad("expected tap X Y");
    } else if (verb == "key") {
      c.kind = K::Key;
      // The name is checked here but stored as text; ScriptRunner converts it again when the
      // command runs.
      if (args != 1 || KeyFromName(w[1]) == Key::None) return bad("expected key NAME with a known key name");
      c.path = w[1];
    } else if (verb == "hold") {
      c.kind = K::Hold;
      if (args != 2 || KeyFromName(w[1]) == Key::None || !ParseFloat(w[2], c.a) || c.a < 0)
        return bad("expected hold NAME SECONDS");
      c.path = w[1];
    } else if (verb == "slider") {
      c.kind = K::Slider;
      if (args != 2 || !ParseFloat(w[2], c.a)) return bad("expected slider PATH VALUE");
      c.path = w[1];
    } else if (verb == "screenshot") {
      c.kind = K::Screenshot;
      if (args != 1) return bad("expected screenshot FILE");
      c.path = w[1];
    } else if (args == 0 && (verb == "pause" || verb == "resume" || verb == "focus-lost" || verb == "focus-gained" || verb == "quit")) {
      // Having no arguments is part of this branch's test, so "pause 5" is reported as an unknown
      // command.
      c.kind = verb == "pause" ? K::Pause : verb == "resume" ? K::Resume : verb == "focus-lost" ? K::FocusLost
             : verb == "focus-gained" ? K::FocusGained : K::Quit;
    } else {
      return bad("unknown command");
    }
    out.commands_.push_back(std::move(c));
  }
  return true;
}

bool Script::Load(const std::filesystem::path& file, Script& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read script " + file.string();
    return false;
  }
  // An empty file leaves the text empty, which parses successfully into a script with no commands.
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), out, error);
}

}  // namespace pf
