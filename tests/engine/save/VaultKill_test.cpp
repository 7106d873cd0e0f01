#include <gtest/gtest.h>

#include "tools/TempFolder.hpp"
#include "tools/VaultKillHarness.hpp"

namespace pf {
namespace {

// A writer killed with SIGKILL at any moment leaves a store that always loads cleanly,
// is whole, and holds every save it reported as done.
TEST(VaultKill, StoreIsWholeAndHoldsEveryReportedSave) {
  testtools::TempFolder folder;
  testtools::KillOptions options;
  options.writer = PAIRFALL_VAULT_WRITER;
  options.folder = folder.path();
  options.cycles = 500;
  options.seed = 20240601;
  const testtools::KillReport report = testtools::RunKillCycles(options);
  EXPECT_EQ(report.cycles, 500);
  for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
  // Half the kills wait for a first save, so the check is not only of start-up.
  EXPECT_GE(report.cyclesWithSaves, 250);
  EXPECT_GT(report.finalCount, 250);
}

}  // namespace
}  // namespace pf
