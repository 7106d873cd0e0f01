#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/save/VaultStorage.hpp"

namespace pf {

// A store that lives only as long as the object: the default vault before the app installs
// one, and a stand-in for tests (which may preset the text, make stores fail and look at
// what was stored).
class MemoryVaultStorage : public VaultStorage {
 public:
  MemoryVaultStorage() = default;
  explicit MemoryVaultStorage(std::string initialText) : text_(std::move(initialText)) {}

  [[nodiscard]] LoadResult Load() override;
  [[nodiscard]] bool Store(const std::string& text) override;
  [[nodiscard]] bool QuarantineBad(std::string* movedTo) override;
  std::string LastError() const override;
  std::string Describe() const override;

  const std::optional<std::string>& Text() const { return text_; }
  int StoreCount() const { return storeCount_; }
  const std::vector<std::string>& Quarantined() const { return quarantined_; }
  void SetFailing(bool failing) { failing_ = failing; }

 private:
  std::optional<std::string> text_;
  std::vector<std::string> quarantined_;
  int storeCount_ = 0;
  bool failing_ = false;
};

}  // namespace pf
