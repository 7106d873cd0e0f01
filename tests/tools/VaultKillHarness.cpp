/*
 * Checks that a vault survives having its writer process killed. Each cycle spawns the writer with
 * its output on a pipe, kills it after a random delay, reaps it and reads what it printed. The
 * folder is then loaded in this process and compared with that output and with the highest count
 * of earlier cycles. The folder carries over between cycles, so the count should grow and never
 * drop.
 */
#include "tools/VaultKillHarness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>

#include "engine/core/LogCapture.hpp"
#include "engine/save/FileVaultStorage.hpp"
#include "engine/save/SaveVault.hpp"
#include "tools/VaultWriterProtocol.hpp"

extern char** environ;

namespace pf::testtools {
namespace {

constexpr std::size_t kMaxFailures = 10;
constexpr int kFirstLineTimeoutMs = 5000;

void SleepMicros(int micros) {
  // 2500 microseconds become 0 s and 2500000 ns; tv_nsec must stay below one second.
  timespec ts{micros / 1000000, static_cast<long>(micros % 1000000) * 1000};
  // When a signal interrupts the sleep, nanosleep writes the remaining time back to ts, so the
  // loop sleeps only the rest.
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// Reads what is there (or waits, up to timeoutMs, for more) until out holds a full line.
void WaitForLine(int fd, std::string* out, int timeoutMs) {
  // One deadline covers the whole wait, so partial reads do not extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  char buffer[4096];
  while (out->find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd p{fd, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline check.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // Zero means the writer has closed its end, so no line can follow.
    if (n <= 0) return;
    out->append(buffer, static_cast<std::size_t>(n));
  }
}

void ReadToEnd(int fd, std::string* out) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    out->append(buffer, static_cast<std::size_t>(n));
  }
}

// The highest save number among the complete "saved i" lines, or -1; counts them too.
int LastPrintedSave(const std::string& out, long* lines) {
  // For "saved 3", "saved 4" and a cut-off "sav" the result is 4 with two lines counted: the tail
  // has no newline and is never looked at.
  int last = -1;
  std::size_t start = 0;
  const std::string prefix = kWriterSavedPrefix;
  for (std::size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', start)) {
    const std::string line = out.substr(start, end - start);
    start = end + 1;
    if (line.rfind(prefix, 0) != 0) continue;
    last = std::max(last, std::atoi(line.c_str() + prefix.size()));
    ++*lines;
  }
  return last;
}

// Starts the writer with its standard output on a pipe; returns its pid or -1.
pid_t StartWriter(const KillOptions& options, int* readEnd, std::string* why) {
  int fds[2];
  // Close-on-exec keeps the raw pipe ends out of the writer; the duplicate on standard output does
  // not inherit the flag. The parent closes its write end after the spawn, or ReadToEnd would wait
  // forever for end of file.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    *why = std::string("pipe: ") + std::strerror(errno);
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::string writer = options.writer;
  std::string folder = options.folder.string();
  char* argv[] = {writer.data(), folder.data(), nullptr};
  pid_t pid = -1;
  // posix_spawn returns the error number itself, so rc and not errno goes to strerror.
  const int rc = ::posix_spawn(&pid, writer.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    *why = "cannot start " + writer + ": " + std::strerror(rc);
    return -1;
  }
  *readEnd = fds[0];
  return pid;
}

}  // namespace

KillReport RunKillCycles(const KillOptions& options) {
  KillReport report;
  std::mt19937 rng(options.seed);
  std::uniform_int_distribution<int> delay(0, options.maxDelayMicros);
  const auto fail = [&report](std::string what) {
    if (report.failures.size() < kMaxFailures) report.failures.push_back(std::move(what));
  };
  const auto started = std::chrono::steady_clock::now();
  int lastCount = 0;
  for (int cycle = 0; cycle < options.cycles; ++cycle) {
    const std::string where = "cycle " + std::to_string(cycle) + ": ";
    int readEnd = -1;
    std::string why;
    const pid_t pid = StartWriter(options, &readEnd, &why);
    if (pid < 0) {
      fail(where + why);
      break;
    }
    std::string out;
    // Odd cycles wait for output first; even ones may be killed before the writer has saved
    // anything.
    if (cycle % 2 == 1) WaitForLine(readEnd, &out, kFirstLineTimeoutMs);
    SleepMicros(delay(rng));
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe keeps what was printed before the kill, and with the writer gone the read ends.
    ReadToEnd(readEnd, &out);
    ::close(readEnd);
    ++report.cycles;
    // The writer gets no save limit, so an exit of its own means a failed save or a start-up
    // error.
    if (!WIFSIGNALED(status)) fail(where + "the writer stopped by itself, status " + std::to_string(status));

    long lines = 0;
    const int lastPrinted = LastPrintedSave(out, &lines);
    report.printedSaves += lines;
    if (lines > 0) ++report.cyclesWithSaves;

    // Must exist before the vault, so that messages from loading are captured.
    LogCapture capture;
    SaveVault vault(std::make_unique<FileVaultStorage>(options.folder));
    if (!capture.Records().empty()) fail(where + "loading logged \"" + capture.Records()[0].message + "\"");
    const int count = vault.GetInt(kWriterCountKey);
    if (count < lastCount) {
      fail(where + "the store went back from " + std::to_string(lastCount) + " to " + std::to_string(count) + " saves");
    }
    // Saves count from 0, so a printed save 41 needs a count of at least 42. A higher count is
    // fine: the kill may fall between the save and its line. With nothing printed the bound is 0.
    if (count < lastPrinted + 1) {
      fail(where + "save " + std::to_string(lastPrinted) + " was printed but the store holds " + std::to_string(count));
    }
    // Older keys have been overwritten: with a count of 300 and a window of 256, saves 44 to 299
    // are checked.
    for (int j = std::max(0, count - kWriterWindow); j < count; ++j) {
      // The default of -1 matches no save number, so a missing key fails too.
      if (vault.GetInt(WriterKey(j), -1) != j) {
        fail(where + "the store of " + std::to_string(count) + " saves is not whole at save " + std::to_string(j));
        break;
      }
    }
    // Keeps the highest count, so after a setback later cycles are still held to it.
    lastCount = std::max(lastCount, count);
  }
  report.finalCount = lastCount;
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return report;
}

}  // namespace pf::testtools
