/*
 * Runs SaveVault on top of FileVaultStorage in a real temporary folder and checks what is left on
 * disk after loads, saves and failures. A typical test sets values, saves, then opens a second
 * vault on the same folder, because that second load shows what was stored rather than what the
 * first vault still holds in memory. ScriptedOps can be passed between the storage and the system
 * calls to count them, shorten writes or fail one step. LogCapture is created just before the step
 * under test, so its counts leave out messages from the setup.
 */
#include "engine/save/FileVaultStorage.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.hpp"
#include "engine/save/SaveVault.hpp"
#include "tools/TempFolder.hpp"

namespace pf {
namespace {

namespace fs = std::filesystem;
using testtools::ReadWholeFile;
using testtools::TempFolder;
using testtools::WriteWholeFile;

// Counts the calls a store makes and fails the nth call of one kind, as a full disk or a
// failing device would.
class ScriptedOps : public FileOps {
 public:
  enum class Call { Open, Write, Fsync, Close, Rename, Unlink };
  // nth counts from 1 within one kind of call, so {Write, 1, ENOSPC} fails the first write and
  // leaves the opens and fsyncs alone.
  struct Failure {
    Call call;
    int nth;
    int error;
  };

  int Open(const char* path, int flags, mode_t mode) override {
    // A scripted failure returns before the real call, so a failed open creates no file.
    return Fails(Call::Open) ? -1 : FileOps::Open(path, flags, mode);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (Fails(Call::Write)) return -1;
    // Writes at most maxWriteChunk bytes and returns the real count, as write() may. With a limit
    // of 7, a request for 100 bytes stores 7, and the caller has to loop for the other 93.
    return FileOps::Write(fd, data, size < maxWriteChunk ? size : maxWriteChunk);
  }
  int Fsync(int fd) override { return Fails(Call::Fsync) ? -1 : FileOps::Fsync(fd); }
  int Close(int fd) override {
    const int result = FileOps::Close(fd);  // the descriptor goes either way, as with EIO
    return Fails(Call::Close) ? -1 : result;
  }
  int Rename(const char* from, const char* to) override {
    return Fails(Call::Rename) ? -1 : FileOps::Rename(from, to);
  }
  int Unlink(const char* path) override { return Fails(Call::Unlink) ? -1 : FileOps::Unlink(path); }

  int Count(Call call) const {
    const auto it = counts.find(call);
    // find is used instead of operator[] because the method is const, and a kind that was never
    // called has no entry and must read as 0.
    return it == counts.end() ? 0 : it->second;
  }
  int Total() const {
    int total = 0;
    for (const auto& [call, count] : counts) total += count;
    return total;
  }

  // Fires once: the count of that kind moves past nth with the next call, so later calls succeed
  // without a reset.
  std::optional<Failure> failure;
  std::size_t maxWriteChunk = SIZE_MAX;
  std::map<Call, int> counts;

 private:
  // Counts first and compares afterwards, which is what makes nth start at 1. Failed calls are
  // counted too. errno is set here because the overrides return -1 without passing through a real
  // system call that would set it.
  bool Fails(Call call) {
    const int n = ++counts[call];
    if (failure && failure->call == call && failure->nth == n) {
      errno = failure->error;
      return true;
    }
    return false;
  }
};

// Without ops the storage receives a null pointer and works on the real file system. Tests keep
// their own shared_ptr to ops, so they can read the counts and change the script while the vault
// is in use.
std::unique_ptr<SaveVault> OpenVault(const fs::path& folder, std::shared_ptr<FileOps> ops = nullptr) {
  return std::make_unique<SaveVault>(std::make_unique<FileVaultStorage>(folder, std::move(ops)));
}

bool Exists(const fs::path& path) {
  struct stat info {};
  // lstat does not follow links, so a symbolic link counts as existing even when its target is
  // gone.
  return ::lstat(path.c_str(), &info) == 0;
}

std::vector<fs::path> BadFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 can match at the start only, so this is a prefix test.
    // The part after the dash is left open.
    if (name.rfind("prefs.json.bad-", 0) == 0) found.push_back(entry.path());
  }
  return found;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  // Drops the file type bits and keeps the permissions with setuid, setgid and sticky. If lstat
  // fails, info stays zeroed and the result 0 matches none of the expected modes.
  return info.st_mode & 07777;
}

// A store that would load without complaint, so if it is ever read through a link, the key
// "planted" gives that away.
constexpr const char* kValidStore = R"({"version": 1, "int": {"planted": 7}, "float": {}, "string": {}})";

// GoogleTest builds a new fixture for each test, so each one starts with its own folder.
class FileVault : public ::testing::Test {
 protected:
  fs::path File() const { return folder / "prefs.json"; }
  fs::path Temp() const { return folder / "prefs.json.tmp"; }

  TempFolder folder;
};

// The floats are compared exactly. 0.1f has no exact binary value, so the stored text must carry
// enough digits to give back the same float. The inner scope destroys the first vault before the
// second one loads.
TEST_F(FileVault, ValuesSurviveARestart) {
  {
    auto vault = OpenVault(folder.path());
    vault->SetInt("best", 42);
    vault->SetFloat("time", 67.5f);
    vault->SetFloat("tenth", 0.1f);
    vault->SetString("name", "Pairfall");
    ASSERT_TRUE(vault->Save());
  }
  LogCapture capture;
  auto vault = OpenVault(folder.path());
  EXPECT_EQ(vault->GetInt("best"), 42);
  EXPECT_EQ(vault->GetFloat("time"), 67.5f);
  EXPECT_EQ(vault->GetFloat("tenth"), 0.1f);
  EXPECT_EQ(vault->GetString("name"), "Pairfall");
  EXPECT_TRUE(capture.Records().empty());
  EXPECT_EQ(SaveVault::OpenFolder(folder.path())->GetInt("best"), 42);
}

TEST_F(FileVault, FileIsOwnerOnlyAndAMissingFolderIsCreatedOwnerOnly) {
  const fs::path sub = folder / "data";
  // The masks pull in both directions. 0 removes no permission bits, while 0277 would turn a
  // requested 0700 into 0500 and 0600 into 0400. Getting 0700 and 0600 each time means the modes
  // do not depend on the umask.
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
    const mode_t old = ::umask(mask);
    fs::remove_all(sub);
    auto vault = OpenVault(sub);
    vault->SetInt("a", static_cast<int>(mask));
    // The result is kept and checked later because the umask belongs to the whole process: a
    // failing ASSERT returns at once and would leave the changed mask to later tests.
    const bool saved = vault->Save();
    ::umask(old);
    ASSERT_TRUE(saved) << mask;
    EXPECT_EQ(ModeOf(sub), 0700u) << mask;
    EXPECT_EQ(ModeOf(sub / "prefs.json"), 0600u) << mask;
  }
}

TEST_F(FileVault, AnUnchangedStoreWritesNothing) {
  auto ops = std::make_shared<ScriptedOps>();
  {
    auto vault = OpenVault(folder.path());
    vault->SetInt("a", 1);
    ASSERT_TRUE(vault->Save());
  }
  struct stat before {};
  ::stat(File().c_str(), &before);
  // ops is handed over at opening, so the total of 0 below covers the load as well as both saves.
  auto vault = OpenVault(folder.path(), ops);
  EXPECT_TRUE(vault->Save());
  vault->SetInt("a", 1);
  EXPECT_TRUE(vault->Save());
  EXPECT_EQ(ops->Total(), 0);
  struct stat after {};
  ::stat(File().c_str(), &after);
  // A save renames a new file into place, which would give prefs.json another inode. The same
  // inode shows that the file was not replaced.
  EXPECT_EQ(after.st_ino, before.st_ino);

  vault->SetInt("a", 2);
  EXPECT_TRUE(vault->Save());
  EXPECT_EQ(ops->Count(ScriptedOps::Call::Rename), 1);
  EXPECT_EQ(ops->Count(ScriptedOps::Call::Fsync), 2);  // the file, then the folder
}

TEST_F(FileVault, ShortWritesStillStoreEverything) {
  auto ops = std::make_shared<ScriptedOps>();
  ops->maxWriteChunk = 7;
  {
    auto vault = OpenVault(folder.path(), ops);
    for (int i = 0; i < 50; ++i) vault->SetInt("key" + std::to_string(i), i * 1000);
    ASSERT_TRUE(vault->Save());
  }
  // More than 50 writes of at most 7 bytes show that the storage kept going after short counts.
  // The last key is then read back because it would be lost if the tail were dropped.
  EXPECT_GT(ops->Count(ScriptedOps::Call::Write), 50);
  auto vault = OpenVault(folder.path());
  EXPECT_EQ(vault->GetInt("key49"), 49000);
}

// Both files hold valid stores with different values for "a", so the value read tells which one
// was loaded. The second half removes prefs.json: even then the temporary file is not taken as a
// replacement, since a save may have been cut off while writing it.
TEST_F(FileVault, ALeftoverTemporaryFileIsRemovedAndNeverLoaded) {
  WriteWholeFile(File(), R"({"version": 1, "int": {"a": 1}})");
  WriteWholeFile(Temp(), R"({"version": 1, "int": {"a": 2}})");
  {
    LogCapture capture;
    auto vault = OpenVault(folder.path());
    EXPECT_EQ(vault->GetInt("a"), 1);
    EXPECT_FALSE(Exists(Temp()));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
  }
  fs::remove(File());
  WriteWholeFile(Temp(), R"({"version": 1, "int": {"a": 2}})");
  auto vault = OpenVault(folder.path());
  EXPECT_FALSE(vault->HasKey("a"));
  EXPECT_FALSE(Exists(Temp()));
}

// ---- stores that cannot be used

struct BadCase {
  const char* name;
  std::string content;  // written as prefs.json, unless asFolder
  bool asFolder = false;
};

// GoogleTest finds this overload through the namespace of the type and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// The arrays sit inside the outer object, so the nesting is depth + 1: Deep(63) has 64 levels and
// Deep(64) has 65. depth must not be negative, as the cast would turn it into a huge length.
std::string Deep(int depth) {
  return R"({"version": 1, "x": )" + std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']') + "}";
}

class BadStore : public FileVault, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadStore, IsMovedAsideWithOneWarningAndTheVaultStartsEmpty) {
  const BadCase& c = GetParam();
  if (c.asFolder) {
    fs::create_directory(File());
    // A folder with something in it shows that the whole folder is moved with its contents, not
    // deleted or replaced by an empty one.
    WriteWholeFile(File() / "inside", "kept");
  } else {
    WriteWholeFile(File(), c.content);
  }
  {
    LogCapture capture;
    auto vault = OpenVault(folder.path());
    EXPECT_TRUE(vault->Entries().empty());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    // Together with the line above this means one warning and no other message of any level.
    EXPECT_EQ(capture.Records().size(), 1u);
    // The move happens during the load, before anything is saved, so the later save finds the name
    // free.
    EXPECT_FALSE(Exists(File()));
    const std::vector<fs::path> bad = BadFiles(folder.path());
    ASSERT_EQ(bad.size(), 1u);
    // The warning has to name the new path, or the player could not find the old data.
    EXPECT_TRUE(capture.ContainsPart(bad[0].string()));
    if (c.asFolder) {
      EXPECT_EQ(ReadWholeFile(bad[0] / "inside"), "kept");
    } else {
      EXPECT_EQ(ReadWholeFile(bad[0]), c.content);
    }
    vault->SetInt("fresh", 1);
    EXPECT_TRUE(vault->Save());
  }
  // The game goes on from defaults; the bad store stays aside, untouched.
  EXPECT_EQ(OpenVault(folder.path())->GetInt("fresh"), 1);
  EXPECT_EQ(BadFiles(folder.path()).size(), 1u);
}

// The cut falls right after "a": 1, and its comma. The version and one value are complete, but
// both objects are still open, so a loader that kept what it had read so far would be caught.
const std::string kTruncated = std::string(R"({"version": 1, "int": {"a": 1, "b": 2}, "float": {"c": 0.5}})").substr(0, 30);

// Each case reaches the test as a file that exists, so even the empty one must count as bad and
// not as a first start. The NUL case is built from a length because a literal would end at its
// first NUL. 4294967296 is 2^32, which would become 0 if it were cut to 32 bits, so it must be
// refused before it is narrowed. The case names become parts of test names and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BadStore,
    ::testing::Values(
        BadCase{"empty", ""},
        BadCase{"only_spaces", "  \n "},
        BadCase{"truncated", kTruncated},
        BadCase{"nul_filled", std::string(4096, '\0')},
        BadCase{"garbage", "\x89PNG\r\n\x1a\n\x01\x02 not a store"},
        BadCase{"invalid_utf8", "{\"version\": 1, \"string\": {\"a\": \"\xFF\"}}"},
        BadCase{"array", "[1, 2, 3]"},
        BadCase{"number", "1"},
        BadCase{"no_version", R"({"int": {"a": 1}})"},
        BadCase{"other_version", R"({"version": 2, "int": {"a": 1}})"},
        BadCase{"version_as_text", R"({"version": "1"})"},
        BadCase{"int_as_text", R"({"version": 1, "int": {"a": "x"}})"},
        BadCase{"int_as_float", R"({"version": 1, "int": {"a": 1.5}})"},
        BadCase{"int_beyond_32_bits", R"({"version": 1, "int": {"a": 4294967296}})"},
        BadCase{"float_as_text", R"({"version": 1, "float": {"a": "fast"}})"},
        BadCase{"float_as_null", R"({"version": 1, "float": {"a": null}})"},
        BadCase{"string_as_number", R"({"version": 1, "string": {"a": 1}})"},
        BadCase{"section_not_object", R"({"version": 1, "int": [1]})"},
        BadCase{"unknown_member", R"({"version": 1, "extra": {}})"},
        BadCase{"key_in_two_types", R"({"version": 1, "int": {"a": 1}, "float": {"a": 1.5}})"},
        BadCase{"too_large", R"({"version": 1, "string": {"a": ")" + std::string(1 << 20, 'x') + "\"}}"},
        BadCase{"too_deep", Deep(70)},
        BadCase{"folder_in_its_place", "", true}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST_F(FileVault, NestingAtTheLimitIsAShapeErrorNotADepthError) {
  // 64 levels pass the pre-scan, and the parser then rejects the unknown member: the limit
  // sits exactly at 64.
  WriteWholeFile(File(), Deep(63));
  LogCapture capture;
  auto vault = OpenVault(folder.path());
  EXPECT_TRUE(capture.ContainsPart("unknown member"));
  // The first load has moved the 64-level file aside, so this creates a new prefs.json. The
  // capture is cleared before the next load so that the message found below belongs to the
  // 65-level file.
  WriteWholeFile(File(), Deep(64));
  capture.Clear();
  vault = OpenVault(folder.path());
  EXPECT_TRUE(capture.ContainsPart("deeper than 64"));
}

// ---- planted symbolic links

struct LinkCase {
  const char* name;
  bool atTemp;        // planted at prefs.json.tmp instead of prefs.json
  bool beforeOpen;    // planted before the vault loads, else between load and save
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class PlantedLink : public FileVault, public ::testing::WithParamInterface<LinkCase> {};

// Covers a link at either name, planted before the load or between load and save. The target lies
// in a separate folder and holds a loadable store, so both reading and writing through the link
// would show.
TEST_P(PlantedLink, NeverTouchesItsTarget) {
  const LinkCase& c = GetParam();
  TempFolder elsewhere;
  const fs::path target = elsewhere / "precious.json";
  WriteWholeFile(target, kValidStore);
  const fs::path link = c.atTemp ? Temp() : File();

  LogCapture capture;
  if (c.beforeOpen) fs::create_symlink(target, link);
  auto vault = OpenVault(folder.path());
  if (!c.beforeOpen) fs::create_symlink(target, link);
  EXPECT_FALSE(vault->HasKey("planted"));  // never read through the link
  // Of the four cases, only a link that the load finds at prefs.json counts as a bad store. A link
  // at the temporary name is dropped without a warning, like a leftover file, and links planted
  // later are met by the save.
  EXPECT_EQ(capture.Count(LogLevel::Warning), c.beforeOpen && !c.atTemp ? 1u : 0u);
  if (c.beforeOpen && !c.atTemp) {
    const std::vector<fs::path> bad = BadFiles(folder.path());
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_TRUE(fs::is_symlink(bad[0]));  // the link itself was moved aside
  }

  vault->SetInt("mine", 3);
  EXPECT_TRUE(vault->Save());
  // Matters most for the link planted at the temporary name before the save: opening that name for
  // writing through the link would overwrite the target.
  EXPECT_EQ(ReadWholeFile(target), kValidStore);
  // rename() replaces the link itself and not the file it points to, so prefs.json ends up as a
  // regular file.
  EXPECT_FALSE(fs::is_symlink(File()));
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  auto reopened = OpenVault(folder.path());
  EXPECT_EQ(reopened->GetInt("mine"), 3);
  EXPECT_FALSE(reopened->HasKey("planted"));
  EXPECT_EQ(ReadWholeFile(target), kValidStore);
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedLink,
                         ::testing::Values(LinkCase{"at_file_before_open", false, true},
                                           LinkCase{"at_file_before_save", false, false},
                                           LinkCase{"at_temp_before_open", true, true},
                                           LinkCase{"at_temp_before_save", true, false}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// ---- failing saves

struct FailCase {
  const char* name;
  ScriptedOps::Failure failure;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class FailingSave : public FileVault, public ::testing::WithParamInterface<FailCase> {};

// Breaks one step of a save over an existing file. The old file must stay byte for byte, the
// temporary file must be gone, and the vault must keep its new value so that a later save can
// store it.
TEST_P(FailingSave, LeavesThePreviousFileIntactAndLogsOneError) {
  {
    auto first = OpenVault(folder.path());
    first->SetInt("v", 1);
    ASSERT_TRUE(first->Save());
  }
  const std::optional<std::string> before = ReadWholeFile(File());
  auto ops = std::make_shared<ScriptedOps>();
  auto vault = OpenVault(folder.path(), ops);
  vault->SetInt("v", 2);
  // Starts the counting at the save, so nth does not depend on what the load called.
  ops->counts.clear();
  ops->failure = GetParam().failure;
  {
    LogCapture capture;
    EXPECT_FALSE(vault->Save());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(capture.Records().size(), 1u);
  }
  EXPECT_EQ(ReadWholeFile(File()), before);
  EXPECT_FALSE(Exists(Temp()));
  EXPECT_EQ(OpenVault(folder.path())->GetInt("v"), 1);
  EXPECT_EQ(vault->GetInt("v"), 2);  // the game goes on with its values

  ops->failure.reset();
  // No value is set between the two saves, so this one writes only if the failed save left the
  // change marked as unsaved.
  EXPECT_TRUE(vault->Save());
  EXPECT_EQ(OpenVault(folder.path())->GetInt("v"), 2);
}

// The cases follow a save up to its rename, each failing the first call of its kind. Fsync 1 is
// the flush of the file; the flush of the folder is the second one and has its own test, because
// by then the new file is already in place.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailingSave,
    ::testing::Values(FailCase{"create_temp", {ScriptedOps::Call::Open, 1, EACCES}},
                      FailCase{"write_disk_full", {ScriptedOps::Call::Write, 1, ENOSPC}},
                      FailCase{"write_io_error", {ScriptedOps::Call::Write, 1, EIO}},
                      FailCase{"fsync", {ScriptedOps::Call::Fsync, 1, EIO}},
                      FailCase{"close", {ScriptedOps::Call::Close, 1, EIO}},
                      FailCase{"rename", {ScriptedOps::Call::Rename, 1, EXDEV}}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST_F(FileVault, AFolderFlushFailureIsReportedAndTheSaveRetried) {
  auto ops = std::make_shared<ScriptedOps>();
  auto vault = OpenVault(folder.path(), ops);
  vault->SetInt("v", 1);
  // Fsync 2 is the folder flush of the first save. The retry makes calls 3 and 4, so the script
  // needs no reset.
  ops->failure = ScriptedOps::Failure{ScriptedOps::Call::Fsync, 2, EIO};
  LogCapture capture;
  EXPECT_FALSE(vault->Save());  // renamed, but not known to be on disk
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(vault->HasUnsavedChanges());
  EXPECT_TRUE(vault->Save());
  // Two renames show that the retry writes the file again and does not just repeat the folder
  // flush.
  EXPECT_EQ(ops->Count(ScriptedOps::Call::Rename), 2);
  EXPECT_EQ(OpenVault(folder.path())->GetInt("v"), 1);
}

// A missing last folder is created, but here its parents are missing too, and the storage does not
// build the whole chain.
TEST_F(FileVault, ASaveIntoAMissingParentFailsWithOneError) {
  auto vault = OpenVault(folder / "no" / "such" / "place");
  vault->SetInt("v", 1);
  LogCapture capture;
  EXPECT_FALSE(vault->Save());
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace pf
