/*
 * Builds each log line once and hands it, under one mutex, to standard error, the open log file
 * and the attached captures. The three shorthands go through Write, which finds its destinations
 * in the single shared state; SetFile, SetStderr, Attach and Detach change that state under the
 * same mutex. The mutex is not recursive, so nothing that runs while it is held may log.
 */
#include "engine/core/Log.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/core/LogCapture.hpp"

namespace pf {
namespace {

constexpr std::string_view kInfoName = "info";
constexpr std::string_view kWarningName = "warning";
constexpr std::string_view kErrorName = "error";
constexpr std::string_view kCannotOpenFile = "cannot open log file ";

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool toStderr = true;
  // Borrowed pointers: a capture must detach before it dies, or Write would call into a destroyed
  // object.
  std::vector<LogCapture*> captures;
};

// Never destroyed, so code running during static destruction can still log.
LogState& State() {
  static LogState* state = new LogState();
  return *state;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return kInfoName;
    case LogLevel::Warning: return kWarningName;
    case LogLevel::Error: return kErrorName;
  }
  // Reached only for a value outside the enum, such as one cast from an integer; it is labelled as
  // an error.
  return kErrorName;
}

std::string Log::Line(LogLevel level, std::string_view message) {
  std::string line(LevelName(level));
  line += ": ";
  line += message;
  return line;
}

void Log::Write(LogLevel level, std::string_view message) {
  std::string line = Line(level, message);
  line += '\n';
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.toStderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
  if (state.file != nullptr) {
    // Flushed line by line so a crash loses nothing that was logged before it. A failing
    // log file has nowhere left to report to.
    std::fwrite(line.data(), 1, line.size(), state.file);
    std::fflush(state.file);
  }
  // Captures get the bare message and its level, without prefix or newline.
  for (LogCapture* capture : state.captures) capture->Add(level, message);
}

void Log::SetFile(const std::filesystem::path& file) {
  LogState& state = State();
  // Carries a failure out of the locked block: Error takes the same mutex, so reporting from
  // inside would deadlock.
  int openError = 0;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    // The old file is closed first, so a failed open leaves no file in use.
    if (state.file != nullptr) std::fclose(state.file);
    state.file = nullptr;
    if (file.empty()) return;
    std::error_code ignored;
    // Asked before fopen, because "ab" creates a missing file and the answer would then be lost. A
    // file that was already there keeps its permissions.
    const bool existed = std::filesystem::exists(file, ignored);
    state.file = std::fopen(file.c_str(), "ab");
    if (state.file == nullptr) {
      // openError doubles as the failure flag, so a zero errno is replaced to keep it non-zero.
      openError = errno != 0 ? errno : ENOENT;
    } else if (!existed) {
      std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                   ignored);
    }
  }
  if (openError != 0) {
    Error(std::string(kCannotOpenFile) + file.string() + ": " + std::strerror(openError));
  }
}

void Log::SetStderr(bool enabled) {
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.toStderr = enabled;
}

void Log::Attach(LogCapture* capture) {
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.captures.push_back(capture);
}

void Log::Detach(LogCapture* capture) {
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  auto& list = state.captures;
  // Removes every entry equal to capture; a pointer that is not in the list changes nothing.
  list.erase(std::remove(list.begin(), list.end(), capture), list.end());
}

}  // namespace pf
