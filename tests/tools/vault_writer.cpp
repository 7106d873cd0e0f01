// vault_writer DIR [SAVES]: saves to the vault in DIR over and over (SAVES times, or until
// killed), printing "saved i" once save i has returned. The kill tests SIGKILL it at random
// moments and check that the store is always whole and holds every printed save.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/save/FileVaultStorage.hpp"
#include "engine/save/SaveVault.hpp"
#include "tools/VaultWriterProtocol.hpp"

int main(int argc, char** argv) {
  using namespace pf;
  if (argc < 2) {
    std::fprintf(stderr, "usage: vault_writer DIR [SAVES]\n");
    return 2;
  }
  const long saves = argc > 2 ? std::atol(argv[2]) : -1;
  SaveVault vault(std::make_unique<FileVaultStorage>(argv[1]));
  int i = vault.GetInt(testtools::kWriterCountKey);
  for (long done = 0; saves < 0 || done < saves; ++done, ++i) {
    vault.SetInt(testtools::WriterKey(i), i);
    vault.SetInt(testtools::kWriterCountKey, i + 1);
    if (!vault.Save()) return 1;
    std::printf("%s%d\n", testtools::kWriterSavedPrefix, i);
    std::fflush(stdout);
  }
  return 0;
}
