#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"

namespace pf {

// Records every log line written while it is alive. Captures may nest or overlap: each live
// capture sees every line. Standard error and the log file keep receiving lines as usual.
// Not copyable or movable: the log holds its address.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records() const;
  std::vector<std::string> Messages() const;  // messages only, in order
  std::vector<std::string> Messages(LogLevel level) const;
  std::size_t Count(LogLevel level) const;
  // True when some recorded message equals `message` exactly.
  bool Contains(std::string_view message) const;
  // True when some recorded message contains `part`.
  bool ContainsPart(std::string_view part) const;
  void Clear();

 private:
  friend class Log;
  void Add(LogLevel level, std::string_view message);

  std::vector<LogRecord> records_;
};

}  // namespace pf
