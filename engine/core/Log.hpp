#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace pf {

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
  LogLevel level;
  std::string message;
};

class LogCapture;

// The engine's one log. Every line goes to standard error (unless turned off), to the log
// file (when one is set) and to every live LogCapture. A line reads "info: MESSAGE",
// "warning: MESSAGE" or "error: MESSAGE"; the message is written as given.
// Safe to call from any thread; a line is never interleaved with another.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Appends to this file from now on (created 0600 when missing); an empty path closes the
  // current file. When the file cannot be opened, an error is logged and no file is used.
  static void SetFile(const std::filesystem::path& file);
  // Default on.
  static void SetStderr(bool enabled);

  // "info", "warning", "error": the prefix of a line.
  static std::string_view LevelName(LogLevel level);
  // The whole line as written, without the newline.
  static std::string Line(LogLevel level, std::string_view message);

 private:
  friend class LogCapture;
  static void Attach(LogCapture* capture);
  static void Detach(LogCapture* capture);
};

}  // namespace pf
