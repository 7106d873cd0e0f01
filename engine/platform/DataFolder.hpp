#pragma once
#include <filesystem>

namespace pf {

// Where the player's data lives: $PAIRFALL_DATA_DIR when set and not empty; else
// $XDG_DATA_HOME/pairfall when that is an absolute path; else ~/.local/share/pairfall.
// Only works the path out; EnsureDataFolder creates it.
std::filesystem::path ResolveDataFolder();

// Creates dir and any missing parents with mode 0700. True when dir is (now) a folder;
// false, with one error logged, when it cannot be created or something else is in its way.
bool EnsureDataFolder(const std::filesystem::path& dir);

}  // namespace pf
