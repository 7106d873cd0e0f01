/*
 * Moves byte strings between C++ and localStorage, whose values are JavaScript strings, by giving
 * each byte one character. Storage exceptions are caught in the scripts and come back as codes,
 * which Check turns into a bool and a message. Reading takes two calls, one for the length and one
 * for the bytes, so that C++ can own a buffer of the right size. The last error text is shared by
 * the whole class, and a success does not clear it.
 */
#include "engine/platform/web/BrowserStorage.hpp"

#include <emscripten.h>

#include <string_view>

// Return codes shared with the JavaScript below.
//   >= 0 a length, or success; -1 no such key; -2 storage unavailable; -3 refused (quota);
//   -4 the value changed between asking its size and reading it.
EM_JS(int, pf_web_storage_probe, (), {
  try {
    // Even touching localStorage can throw where storage is blocked, so it sits inside the try;
    // the trial write also catches a store that can be read but not written.
    var s = window.localStorage;
    var k = "__pairfall_probe__";
    s.setItem(k, "1");
    s.removeItem(k);
    return 0;
  } catch (e) {
    return -2;
  }
});

EM_JS(int, pf_web_storage_size, (const char* key), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(key));
    return v === null ? -1 : v.length;
  } catch (e) {
    return -2;
  }
});

EM_JS(int, pf_web_storage_read, (const char* key, unsigned char* out, int size), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(key));
    if (v === null) return -1;
    if (v.length !== size) return -4;
    for (var i = 0; i < size; ++i) HEAPU8[out + i] = v.charCodeAt(i) & 255;
    return 0;
  } catch (e) {
    return -2;
  }
});

EM_JS(int, pf_web_storage_write, (const char* key, const unsigned char* data, int size), {
  var text = "";
  for (var i = 0; i < size; i += 8192) {
    // Each byte becomes a function argument, and engines limit how many one call may take, hence
    // the slices: 20000 bytes go as 8192, 8192 and 3616.
    text += String.fromCharCode.apply(null, HEAPU8.subarray(data + i, data + Math.min(size, i + 8192)));
  }
  try {
    window.localStorage.setItem(UTF8ToString(key), text);
    return 0;
  } catch (e) {
    return (e && (e.name === "QuotaExceededError" || e.code === 22)) ? -3 : -2;
  }
});

EM_JS(int, pf_web_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
    return 0;
  } catch (e) {
    return -2;
  }
});

namespace pf {
namespace {

constexpr int kMissing = -1;
constexpr int kRefused = -3;
constexpr int kChanged = -4;

constexpr std::string_view kUnavailableText = "the browser does not allow this page to use storage";
constexpr std::string_view kRefusedText = "the browser refused to store more (storage full)";
constexpr std::string_view kTooLargeText = "value too large for browser storage";
constexpr std::string_view kChangedText = "the stored value changed while it was read";

std::string& Error() {
  static std::string error;
  return error;
}

bool Fail(std::string_view why) {
  Error() = std::string(why);
  return false;
}

// Does not tell a missing key or a changed value apart: Read sorts those out first, or they would
// be reported as unavailable storage.
bool Check(int code) {
  if (code >= 0) return true;
  return Fail(code == kRefused ? kRefusedText : kUnavailableText);
}

}  // namespace

bool BrowserStorage::Available() { return Check(pf_web_storage_probe()); }

std::optional<std::string> BrowserStorage::Read(const std::string& key) {
  const int size = pf_web_storage_size(key.c_str());
  // A missing key is not a failure, so the error text stays as it was.
  if (size == kMissing) return std::nullopt;
  if (!Check(size)) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  const int code = pf_web_storage_read(key.c_str(), reinterpret_cast<unsigned char*>(bytes.data()), size);
  if (code == kMissing) return std::nullopt;
  if (code == kChanged) {
    Fail(kChangedText);
    return std::nullopt;
  }
  if (!Check(code)) return std::nullopt;
  return bytes;
}

bool BrowserStorage::Write(const std::string& key, const std::string& bytes) {
  // The script takes the size as an int, and this is the largest one.
  constexpr std::size_t kMaxSize = 0x7fffffff;
  if (bytes.size() > kMaxSize) return Fail(kTooLargeText);
  return Check(pf_web_storage_write(key.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                    static_cast<int>(bytes.size())));
}

bool BrowserStorage::Remove(const std::string& key) { return Check(pf_web_storage_remove(key.c_str())); }

std::string BrowserStorage::LastError() { return Error(); }

}  // namespace pf
