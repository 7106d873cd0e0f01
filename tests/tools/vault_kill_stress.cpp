// vault_kill_stress [CYCLES] [DIR]: the SIGKILL test of the preference store at a larger
// scale than the unit suite can afford (5000 kills by default), with a summary.
#include <cstdio>
#include <cstdlib>
#include <random>

#include "tools/TempFolder.hpp"
#include "tools/VaultKillHarness.hpp"

int main(int argc, char** argv) {
  using namespace pf::testtools;
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 5000;
  TempFolder temp;
  KillOptions options;
  options.writer = PAIRFALL_VAULT_WRITER;
  options.folder = argc > 2 ? std::filesystem::path(argv[2]) : temp.path();
  options.cycles = cycles;
  options.seed = std::random_device{}();
  std::printf("vault_kill_stress: %d kills of %s on %s (seed %u)\n", cycles, options.writer.c_str(),
              options.folder.c_str(), options.seed);
  const KillReport report = RunKillCycles(options);
  std::printf("kills: %d\ncycles killed after a printed save: %d\nprinted saves: %ld\nsaves in the store: %d\n",
              report.cycles, report.cyclesWithSaves, report.printedSaves, report.finalCount);
  std::printf("time: %.2f s (%.2f ms a cycle)\n", report.seconds,
              report.cycles > 0 ? 1000.0 * report.seconds / report.cycles : 0.0);
  for (const std::string& failure : report.failures) std::printf("FAILED %s\n", failure.c_str());
  std::printf("%s\n", report.failures.empty() ? "result: store always whole and durable" : "result: FAILED");
  return report.failures.empty() ? 0 : 1;
}
