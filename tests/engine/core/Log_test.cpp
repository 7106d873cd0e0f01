/*
 * Tests the three places a log line can go: captures in memory, standard error and a file. These
 * outputs are shared by the whole process, so the tests undo their settings: captures end with
 * their scope, SetStderr returns to true and SetFile with an empty path detaches the file.
 */
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.hpp"
#include "tools/TempFolder.hpp"

namespace pf {
namespace {

using testtools::ReadWholeFile;
using testtools::TempFolder;

// Points standard error at a file for its lifetime and gives back what was written.
class StderrToFile {
 public:
  explicit StderrToFile(const std::filesystem::path& file) : file_(file) {
    // Flushed before the switch so that text already buffered goes to the old target.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    std::FILE* out = std::fopen(file.c_str(), "w");
    ::dup2(::fileno(out), STDERR_FILENO);
    // Closing this handle leaves standard error open, because dup2 gave it a descriptor of its
    // own.
    std::fclose(out);
  }
  ~StderrToFile() { Restore(); }
  std::string Finish() {
    // Restoring flushes first, so the file is complete when it is read.
    Restore();
    return ReadWholeFile(file_).value_or("<unreadable>");
  }

 private:
  void Restore() {
    // Finish and the destructor both come here; the second call finds -1 and does nothing.
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  std::filesystem::path file_;
  int saved_ = -1;
};

TEST(LogCapture, RecordsEveryLineWithItsLevelInOrder) {
  LogCapture capture;
  Log::Info("loaded scene");
  Log::Warning("slow frame");
  Log::Error("missing clip");
  Log::Info("done");
  ASSERT_EQ(capture.Records().size(), 4u);
  EXPECT_EQ(capture.Records()[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"loaded scene", "slow frame", "missing clip", "done"}));
  EXPECT_EQ(capture.Messages(LogLevel::Info), (std::vector<std::string>{"loaded scene", "done"}));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains("slow frame"));
  // Contains wants the whole message, ContainsPart accepts a piece of it.
  EXPECT_FALSE(capture.Contains("slow"));
  EXPECT_TRUE(capture.ContainsPart("slow"));
  capture.Clear();
  EXPECT_TRUE(capture.Records().empty());
  Log::Info("after clear");
  EXPECT_EQ(capture.Messages(), std::vector<std::string>{"after clear"});
}

TEST(LogCapture, NestedCapturesEachSeeTheLinesOfTheirLifetime) {
  LogCapture outer;
  Log::Info("one");
  {
    LogCapture inner;
    Log::Info("two");
    EXPECT_EQ(inner.Messages(), std::vector<std::string>{"two"});
  }
  // Captures may end in a different order from the one they began in, and removing this one must
  // leave the later one listening.
  auto overlapping = std::make_unique<LogCapture>();
  LogCapture last;
  Log::Info("three");
  overlapping.reset();  // destroyed before a capture made after it
  Log::Info("four");
  EXPECT_EQ(outer.Messages(), (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(last.Messages(), (std::vector<std::string>{"three", "four"}));
}

TEST(Log, StderrLinesAreLevelColonMessage) {
  TempFolder folder;
  StderrToFile redirect(folder / "stderr.txt");
  Log::Info("hello");
  // The braces must come out unchanged, since a message is not treated as a format.
  Log::Warning("careful: {0}");
  Log::Error("");
  Log::SetStderr(false);
  Log::Info("hidden");
  Log::SetStderr(true);
  Log::Info("back");
  EXPECT_EQ(redirect.Finish(), "info: hello\nwarning: careful: {0}\nerror: \ninfo: back\n");
}

TEST(Log, FileGetsTheSameLinesAppendedWithOwnerOnlyMode) {
  TempFolder folder;
  const auto file = folder / "pairfall.log";
  testtools::WriteWholeFile(file, "earlier run\n");
  ::chmod(file.c_str(), 0600);
  Log::SetFile(file);
  Log::Info("first");
  Log::Error("second");
  Log::SetFile({});
  Log::Info("not in the file");
  // Setting the same file again must append, so "third" follows the earlier lines.
  Log::SetFile(file);
  Log::Warning("third");
  Log::SetFile({});
  EXPECT_EQ(ReadWholeFile(file), "earlier run\ninfo: first\nerror: second\nwarning: third\n");

  const auto fresh = folder / "fresh.log";
  // Under this mask an ordinary new file would get 0644, so finding 0600 shows that the log sets
  // the stricter mode itself.
  const mode_t oldMask = ::umask(022);
  Log::SetFile(fresh);
  Log::Info("x");
  Log::SetFile({});
  ::umask(oldMask);
  struct stat info {};
  ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Log, AFileThatCannotBeOpenedIsReportedOnce) {
  TempFolder folder;
  LogCapture capture;
  Log::SetFile(folder / "no-such-folder" / "pairfall.log");
  Log::Info("still logged");
  Log::SetFile({});
  // The failure is reported once, not again for the line logged after it.
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.ContainsPart("no-such-folder"));
  EXPECT_TRUE(capture.Contains("still logged"));
}

}  // namespace
}  // namespace pf
