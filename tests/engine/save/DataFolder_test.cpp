/*
 * Checks how the data folder is chosen and how it is made. The first half runs ResolveDataFolder
 * with environment variables set or cleared for one case at a time and put back afterwards. The
 * second half runs EnsureDataFolder in temporary folders and checks the permissions it leaves and
 * the errors it logs.
 */
#include "engine/platform/DataFolder.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "engine/core/LogCapture.hpp"
#include "tools/TempFolder.hpp"

namespace pf {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, clears) an environment variable for the test's lifetime.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string, because the pointer from getenv may no longer hold after setenv. The
    // name is kept only as a pointer, so it has to outlive this object, as a literal does.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedVariable() {
    // A variable that was set but empty is restored as empty; only one that did not exist is
    // removed.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct ResolveCase {
  const char* name;
  // In these three fields nullopt means not set, while "" means set but empty; the table covers
  // both.
  std::optional<std::string> overrideDir;
  std::optional<std::string> xdg;
  std::optional<std::string> home;
  std::string expected;
};

// GoogleTest finds this by argument lookup and prints the case name when a check fails.
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

class ResolveDataFolderTable : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveDataFolderTable, PicksTheFirstUsableSource) {
  const ResolveCase& c = GetParam();
  ScopedVariable overrideDir("PAIRFALL_DATA_DIR", c.overrideDir);
  ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
  ScopedVariable home("HOME", c.home);
  EXPECT_EQ(ResolveDataFolder(), fs::path(c.expected));
}

// The override is taken as it stands, while XDG_DATA_HOME gets /pairfall added and HOME gets
// /.local/share/pairfall.
INSTANTIATE_TEST_SUITE_P(
    Sources, ResolveDataFolderTable,
    ::testing::Values(
        ResolveCase{"override_wins", "/tmp/pf-test", "/xdg", "/home/p", "/tmp/pf-test"},
        ResolveCase{"empty_override_ignored", "", "/xdg", "/home/p", "/xdg/pairfall"},
        ResolveCase{"xdg", std::nullopt, "/xdg", "/home/p", "/xdg/pairfall"},
        ResolveCase{"relative_xdg_ignored", std::nullopt, "rel/xdg", "/home/p", "/home/p/.local/share/pairfall"},
        ResolveCase{"home", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/pairfall"},
        ResolveCase{"empty_xdg_ignored", std::nullopt, "", "/home/p", "/home/p/.local/share/pairfall"}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

mode_t ModeOf(const fs::path& path) {
  // Zeroed, so a failed stat yields mode 0, which does not match 0700. The mask below drops the
  // file type and keeps the permission bits.
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(EnsureDataFolder, CreatesMissingFoldersOwnerOnlyWhateverTheUmask) {
  testtools::TempFolder root;
  const fs::path dir = root / "share" / "pairfall";
  // This umask turns a requested 0700 into 0500, with no write permission for the owner, so the
  // modes below cannot come from the creation call alone. The old value returns before
  // ASSERT_TRUE, which could leave the test with the umask still changed for the whole process.
  const mode_t old = ::umask(0277);
  const bool made = EnsureDataFolder(dir);
  ::umask(old);
  ASSERT_TRUE(made);
  EXPECT_EQ(ModeOf(dir), 0700u);
  EXPECT_EQ(ModeOf(root / "share"), 0700u);
  EXPECT_TRUE(EnsureDataFolder(dir));  // already there
  // With a trailing slash the last element of the path is empty, which must not count as another
  // folder.
  EXPECT_TRUE(EnsureDataFolder(dir.string() + "/"));
}

TEST(EnsureDataFolder, SomethingInTheWayIsOneError) {
  testtools::TempFolder root;
  testtools::WriteWholeFile(root / "file", "x");
  // A file stands first at the path itself, then at its parent. The second count shows that the
  // error is the only record logged.
  for (const fs::path& dir : {root / "file", root / "file" / "below"}) {
    LogCapture capture;
    EXPECT_FALSE(EnsureDataFolder(dir)) << dir;
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << dir;
    EXPECT_EQ(capture.Records().size(), 1u) << dir;
  }
  LogCapture capture;
  EXPECT_FALSE(EnsureDataFolder({}));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace pf
