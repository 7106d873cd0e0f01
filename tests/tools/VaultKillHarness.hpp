#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pf::testtools {

struct KillOptions {
  std::string writer;            // path of vault_writer
  std::filesystem::path folder;  // the vault's folder, reused by every cycle
  int cycles = 500;
  int maxDelayMicros = 3000;     // a kill comes at a random moment up to this long after...
  std::uint32_t seed = 1;
};

struct KillReport {
  int cycles = 0;
  int cyclesWithSaves = 0;  // cycles killed after at least one printed save
  long printedSaves = 0;
  int finalCount = 0;
  double seconds = 0.0;
  std::vector<std::string> failures;  // the first few problems found, empty when all held
};

// Each cycle starts the writer on the folder, kills it with SIGKILL at a random moment
// (every other cycle the moment is counted from its first printed save, so kills land
// mid-stream and not only during start-up), then loads the folder and checks: no warning
// or error, the snapshot is whole, it holds every save the writer printed, and it never
// goes back in time.
KillReport RunKillCycles(const KillOptions& options);

}  // namespace pf::testtools
