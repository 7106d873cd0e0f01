#pragma once
#include <optional>
#include <string>

namespace pf {

// The page's localStorage as a byte store, for the browser build only.
// Values are arbitrary bytes (each kept as one UTF-16 unit, so they read back exactly).
// A write is visible to every later read at once and survives a reload of the page.
// Nothing here throws: a page where storage is switched off (a privacy setting, a sandboxed
// frame) reads as empty and refuses writes, and LastError() says why.
class BrowserStorage {
 public:
  // True when the page may use storage at all.
  static bool Available();

  // The value under key, or nothing when there is none (or storage is unavailable).
  static std::optional<std::string> Read(const std::string& key);
  // Replaces the value under key; false when the browser refuses (full, or switched off).
  [[nodiscard]] static bool Write(const std::string& key, const std::string& bytes);
  // Removes key; true also when it was not there.
  [[nodiscard]] static bool Remove(const std::string& key);

  // Why the last failed call failed.
  static std::string LastError();
};

}  // namespace pf
