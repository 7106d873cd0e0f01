/*
 * Works out the player's data folder from the environment and creates it on request.
 * ResolveDataFolder takes the first usable candidate and creates nothing; EnsureDataFolder walks a
 * path from its first part, makes what is missing and checks the result at the end. The resolved
 * path can be relative, and then it depends on the working folder at the time of use.
 */
#include "engine/platform/DataFolder.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.hpp"

namespace pf {
namespace {

constexpr const char* kOverrideVariable = "PAIRFALL_DATA_DIR";
constexpr const char* kXdgVariable = "XDG_DATA_HOME";
constexpr const char* kHomeVariable = "HOME";
constexpr const char* kFolderName = "pairfall";
constexpr const char* kHomeRelative = ".local/share";
// Last resort when there is no home at all (some containers): beside the working folder.
constexpr const char* kNoHomeFolder = "pairfall-data";
constexpr mode_t kFolderMode = 0700;

constexpr std::string_view kCannotCreate = "cannot create data folder ";
constexpr std::string_view kNotAFolder = " is in the way of the data folder (not a folder)";

// A variable set to an empty string counts as unset, so the next candidate gets its turn.
const char* NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

std::filesystem::path HomeFolder() {
  if (const char* home = NonEmptyVariable(kHomeVariable)) return home;
  // The user database serves when HOME is unset or empty. The returned path copies pw_dir, whose
  // storage a later lookup may overwrite.
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path ResolveDataFolder() {
  if (const char* dir = NonEmptyVariable(kOverrideVariable)) return dir;
  if (const char* xdg = NonEmptyVariable(kXdgVariable)) {
    const std::filesystem::path base(xdg);
    // A relative value is skipped rather than resolved against the working folder: "data" falls
    // through to the home folder.
    if (base.is_absolute()) return base / kFolderName;
  }
  const std::filesystem::path home = HomeFolder();
  if (home.empty()) return kNoHomeFolder;
  return home / kHomeRelative / kFolderName;
}

bool EnsureDataFolder(const std::filesystem::path& dir) {
  if (dir.empty()) {
    Log::Error(std::string(kCannotCreate) + "(empty path)");
    return false;
  }
  std::filesystem::path partial;
  // For "/srv/a/b" partial becomes "/", "/srv", "/srv/a" and "/srv/a/b" in turn, so each parent is
  // dealt with before its child.
  for (const std::filesystem::path& part : dir.lexically_normal()) {
    if (part.empty()) continue;  // the trailing "" of "a/b/"
    partial /= part;
    // Only folders made here get the mode; those that already exist keep theirs.
    if (::mkdir(partial.c_str(), kFolderMode) == 0) {
      // mkdir's mode passes through the umask; make sure of exactly 0700.
      ::chmod(partial.c_str(), kFolderMode);
      continue;
    }
    if (errno == EEXIST) continue;  // checked below for the last part; a file parent fails there too
    // Saved at once, because the stat below may overwrite errno and the message should give
    // mkdir's reason.
    const int error = errno;
    struct stat info {};
    if (::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;  // e.g. "/" or EACCES on an existing parent
    Log::Error(std::string(kCannotCreate) + dir.string() + ": " + std::strerror(error));
    return false;
  }
  struct stat info {};
  // stat follows symbolic links, so a link to a folder is accepted.
  if (::stat(dir.c_str(), &info) != 0) {
    Log::Error(std::string(kCannotCreate) + dir.string() + ": " + std::strerror(errno));
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    Log::Error(dir.string() + std::string(kNotAFolder));
    return false;
  }
  return true;
}

}  // namespace pf
