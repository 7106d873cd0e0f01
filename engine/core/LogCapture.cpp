/*
 * Keeps a copy of each message logged while the object lives, so that code can check afterwards
 * what was logged. The constructor and destructor register and unregister the object with Log,
 * whose Write calls Add; the queries walk the records in the order they arrived.
 */
#include "engine/core/LogCapture.hpp"

namespace pf {

LogCapture::LogCapture() { Log::Attach(this); }

LogCapture::~LogCapture() { Log::Detach(this); }

// The reference shows the live list: a later Add or Clear changes it and can invalidate iterators
// into it.
const std::vector<LogRecord>& LogCapture::Records() const { return records_; }

std::vector<std::string> LogCapture::Messages() const {
  std::vector<std::string> out;
  out.reserve(records_.size());
  for (const LogRecord& record : records_) out.push_back(record.message);
  return out;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::vector<std::string> out;
  for (const LogRecord& record : records_) {
    if (record.level == level) out.push_back(record.message);
  }
  return out;
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::size_t count = 0;
  for (const LogRecord& record : records_) {
    if (record.level == level) ++count;
  }
  return count;
}

bool LogCapture::Contains(std::string_view message) const {
  for (const LogRecord& record : records_) {
    if (record.message == message) return true;
  }
  return false;
}

bool LogCapture::ContainsPart(std::string_view part) const {
  for (const LogRecord& record : records_) {
    // An empty part is found in any message, so the result is then true as soon as one record
    // exists.
    if (record.message.find(part) != std::string::npos) return true;
  }
  return false;
}

void LogCapture::Clear() { records_.clear(); }

void LogCapture::Add(LogLevel level, std::string_view message) {
  // The view belongs to the caller and may not outlive the call, so the text is copied.
  records_.push_back(LogRecord{level, std::string(message)});
}

}  // namespace pf
