// The cost of a durable save of the preference store, and proof that an unchanged store
// costs no write at all.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../tools/TempFolder.hpp"
#include "engine/save/FileOps.hpp"
#include "engine/save/FileVaultStorage.hpp"
#include "engine/save/SaveVault.hpp"

namespace pf {
namespace {

// Counts four kinds of file call and then passes each on to FileOps, so the work on disk is real
// and its cost stays in the timings. The benchmarks share the object with the storage through a
// shared_ptr, which lets them read the counts after the vault has taken the storage.
class CountingOps : public FileOps {
 public:
  int Open(const char* path, int flags, mode_t mode) override {
    ++opens;
    return FileOps::Open(path, flags, mode);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    ++writes;
    return FileOps::Write(fd, data, size);
  }
  int Fsync(int fd) override {
    ++fsyncs;
    return FileOps::Fsync(fd);
  }
  int Rename(const char* from, const char* to) override {
    ++renames;
    return FileOps::Rename(from, to);
  }
  void Reset() { opens = writes = fsyncs = renames = 0; }

  long opens = 0;
  long writes = 0;
  long fsyncs = 0;
  long renames = 0;
};

// Takes the samples by value because it sorts them. An empty set adds no counters. With 500
// samples the median is index 250 and the 99th percentile index 495, which leaves four slower
// saves above it.
void ReportPercentiles(benchmark::State& state, std::vector<double> micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  const std::size_t n = micros.size();
  state.counters["median_us"] = micros[n / 2];
  state.counters["p99_us"] = micros[std::min(n - 1, n * 99 / 100)];
  state.counters["max_us"] = micros[n - 1];
}

// Arg: how many other keys the store holds (the game keeps a few dozen).
void BM_VaultSetIntThenDurableSave(benchmark::State& state) {
  testtools::TempFolder folder;
  auto ops = std::make_shared<CountingOps>();
  SaveVault vault(std::make_unique<FileVaultStorage>(folder.path(), ops));
  for (int i = 0; i < state.range(0); ++i) vault.SetInt("level" + std::to_string(i) + "_best", i);
  if (!vault.Save()) state.SkipWithError("first save failed");
  std::vector<double> micros;
  // Reserved up front so that growing the vector does not add allocations between the timed saves.
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  std::int32_t value = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // A new value each time, starting at 1, so no save can be skipped as unchanged.
    vault.SetInt("best", ++value);
    const bool saved = vault.Save();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (!saved) {
      state.SkipWithError("save failed");
      break;
    }
  }
  ReportPercentiles(state, std::move(micros));
  // Zeroed first, so the size reads 0 when no file is found.
  struct stat info {};
  ::stat((folder / "prefs.json").c_str(), &info);
  state.counters["file_bytes"] = static_cast<double>(info.st_size);
}
// The fixed count gives every store size the same number of samples, which keeps the percentiles
// comparable.
BENCHMARK(BM_VaultSetIntThenDurableSave)->Arg(0)->Arg(40)->Arg(1000)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_VaultSaveUnchanged(benchmark::State& state) {
  testtools::TempFolder folder;
  auto ops = std::make_shared<CountingOps>();
  SaveVault vault(std::make_unique<FileVaultStorage>(folder.path(), ops));
  for (int i = 0; i < 40; ++i) vault.SetInt("level" + std::to_string(i) + "_best", i);
  if (!vault.Save()) state.SkipWithError("first save failed");
  // Drops the calls made by the first save, which does have to write.
  ops->Reset();
  for (auto _ : state) {
    vault.SetInt("level0_best", 0);  // the value it already has: no change
    benchmark::DoNotOptimize(vault.Save());
  }
  // These are totals over the whole run, not per iteration, so even one stray write shows.
  state.counters["writes"] = static_cast<double>(ops->writes);
  state.counters["fsyncs"] = static_cast<double>(ops->fsyncs);
  state.counters["renames"] = static_cast<double>(ops->renames);
}
BENCHMARK(BM_VaultSaveUnchanged)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace pf
