#pragma once
#include <string>

#include "engine/save/VaultStorage.hpp"

namespace pf {

// The preference store in the page's localStorage under "pairfall/prefs.json", for the
// browser build only. Store replaces the value in one call, so the store is always the old
// or the new text, whole; the browser keeps it across reloads. QuarantineBad copies an
// unusable store to "pairfall/prefs.json.bad-<unix seconds>" and then removes it.
// A page without storage (switched off by the player) loads as Absent and fails every Store.
class BrowserVaultStorage : public VaultStorage {
 public:
  BrowserVaultStorage();

  [[nodiscard]] LoadResult Load() override;
  [[nodiscard]] bool Store(const std::string& text) override;
  [[nodiscard]] bool QuarantineBad(std::string* movedTo) override;
  std::string LastError() const override;
  std::string Describe() const override;

  const std::string& Key() const { return key_; }

 private:
  bool Fail(const std::string& why);

  std::string key_;
  std::string lastError_;
};

}  // namespace pf
