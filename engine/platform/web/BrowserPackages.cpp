/*
 * Brings in the late content one package at a time. Expect reads the list into a single shared
 * state, Fetch asks for the first package, and from there the download callbacks carry the work
 * on: each success writes its files, moves the index forward and asks for the next. During a
 * download the index names the package in flight, so the callbacks need no argument to know what
 * they received. The first failed download or write ends the chain for good. Expect has to come
 * before Fetch, which does nothing while the list is empty.
 */
#include "engine/platform/web/BrowserPackages.hpp"

#include <emscripten.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "engine/assets/LateFiles.hpp"
#include "engine/core/Log.hpp"

EM_JS(void, pf_web_report_late_files, (const char* state), {
  window.pairfallLateFiles = UTF8ToString(state);
  if (window.pairfallLateFiles === "ready") window.pairfallLateMs = performance.now();
});

namespace pf {
namespace {

constexpr const char* kIndexFile = "/web/late.json";
constexpr std::size_t kMaxIndexBytes = 1u << 20;
constexpr const char* kLoading = "loading";
constexpr const char* kReady = "ready";
constexpr const char* kFailed = "failed";
constexpr const char* kBadIndex = "The page's list of late packages is unusable: ";
constexpr const char* kFetchFailed = "Could not fetch ";
constexpr const char* kFetchFailedTail = "; its pictures and sounds stay missing";
constexpr const char* kWrongSize = " arrived with the wrong size: ";
constexpr const char* kWriteFailed = "Could not write the late file ";
constexpr const char* kArrived = "Late package in place: ";

struct Member {
  std::string path;  // relative to the content folder
  std::size_t offset = 0;
  std::size_t size = 0;
};

struct Package {
  std::string url;
  std::size_t bytes = 0;
  std::vector<Member> files;
};

struct State {
  std::vector<Package> packages;
  std::size_t next = 0;
  bool started = false;
  std::filesystem::path contentDir;
  std::function<void(bool)> onArrived;
};

State& S() {
  static State state;
  return state;
}

// The list is ours, but a path in it still never leaves the content folder.
bool SafeRelative(const std::string& rel) {
  if (rel.empty() || rel.front() == '/') return false;
  // Compared component by component, so "a/../b" is refused while a name such as "a..b" passes.
  for (const auto& part : std::filesystem::path(rel))
    if (part == ".." || part == ".") return false;
  return true;
}

// Fills out in list order. True with nothing added can mean that there is no list; false leaves
// the reason in why and may leave the packages read before the fault in out, so the caller has to
// clear it.
bool ReadIndex(std::vector<Package>& out, std::string& why) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(kIndexFile, ec);
  if (ec) return true;  // a page without late content
  if (size > kMaxIndexBytes) return why = "larger than 1 MiB", false;
  std::ifstream in(kIndexFile, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) return why = "unreadable", false;
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("packages") || !doc["packages"].is_array())
    return why = "not a list of packages", false;
  for (const nlohmann::json& p : doc["packages"]) {
    if (!p.is_object() || !p.contains("url") || !p["url"].is_string() || !p.contains("bytes") ||
        !p["bytes"].is_number_unsigned() || !p.contains("files") || !p["files"].is_array())
      return why = "a package without url, bytes or files", false;
    Package package;
    package.url = p["url"].get<std::string>();
    package.bytes = p["bytes"].get<std::size_t>();
    for (const nlohmann::json& f : p["files"]) {
      if (!f.is_array() || f.size() != 3 || !f[0].is_string() || !f[1].is_number_unsigned() ||
          !f[2].is_number_unsigned())
        return why = "a file entry that is not [path, offset, size] in " + package.url, false;
      Member m{f[0].get<std::string>(), f[1].get<std::size_t>(), f[2].get<std::size_t>()};
      // The offset is tested first so that the subtraction cannot wrap below zero: in a package of
      // 100 bytes, offset 90 with size 20 fails because 20 > 10.
      if (!SafeRelative(m.path) || m.offset > package.bytes || m.size > package.bytes - m.offset)
        return why = "a file outside its package or the content folder: " + m.path, false;
      package.files.push_back(std::move(m));
    }
    out.push_back(std::move(package));
  }
  return true;
}

void FetchNext();

// Ends the chain, in success or failure. The last package's arrival is announced here and not in
// OnLoaded, so onArrived gets false for it.
void Finish(bool failed) {
  State& s = S();
  s.next = s.packages.size();
  LateFiles::Arrived(false);
  pf_web_report_late_files(failed ? kFailed : kReady);
  if (s.onArrived) s.onArrived(false);
}

// A folder that cannot be created is not reported by itself: the stream then fails to open, and
// the state returned after the flush covers opening, writing and flushing alike.
bool WriteFile(const std::filesystem::path& file, const char* data, std::size_t size) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
  return static_cast<bool>(out.flush());
}

void OnLoaded(void* /*arg*/, void* data, int size) {
  State& s = S();
  const Package& package = s.packages[s.next];
  // ReadIndex checked the file ranges against the listed size, so they hold for this buffer only
  // when the sizes agree.
  if (size < 0 || static_cast<std::size_t>(size) != package.bytes) {
    Log::Error(package.url + kWrongSize + std::to_string(size) + " bytes, expected " + std::to_string(package.bytes));
    Finish(true);
    return;
  }
  // The buffer lives only until this callback returns, so everything is written out here.
  const char* bytes = static_cast<const char*>(data);
  for (const Member& m : package.files) {
    if (!WriteFile(s.contentDir / m.path, bytes + m.offset, m.size)) {
      Log::Error(kWriteFailed + (s.contentDir / m.path).string());
      Finish(true);
      return;
    }
  }
  Log::Info(kArrived + package.url + " (" + std::to_string(package.files.size()) + " files)");
  // With two packages, next goes 0, 1, 2: the first arrival fetches package 1, the second reaches
  // the list's size and finishes.
  ++s.next;
  if (s.next == s.packages.size()) {
    Finish(false);
    return;
  }
  LateFiles::Arrived(true);
  if (s.onArrived) s.onArrived(true);
  FetchNext();
}

void OnFailed(void* /*arg*/) {
  State& s = S();
  Log::Warning(kFetchFailed + s.packages[s.next].url + kFetchFailedTail);
  Finish(true);
}

void FetchNext() {
  State& s = S();
  // Relative to the page's address, like the preloaded package.
  emscripten_async_wget_data(s.packages[s.next].url.c_str(), nullptr, &OnLoaded, &OnFailed);
}

}  // namespace

bool BrowserPackages::Expect() {
  State& s = S();
  std::string why;
  if (!ReadIndex(s.packages, why)) {
    Log::Error(kBadIndex + why);
    s.packages.clear();
  }
  if (s.packages.empty()) return false;
  LateFiles::Expect();
  pf_web_report_late_files(kLoading);
  return true;
}

void BrowserPackages::Fetch(const std::filesystem::path& contentDir, std::function<void(bool stillPending)> onArrived) {
  State& s = S();
  if (s.started || s.packages.empty()) return;
  s.started = true;
  // Both are kept in the state, because the callbacks need them after this call has returned.
  s.contentDir = contentDir;
  s.onArrived = std::move(onArrived);
  FetchNext();
}

}  // namespace pf
