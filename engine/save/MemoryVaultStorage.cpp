/*
 * Keeps the store as an optional string in which no value means Absent, so an empty text still
 * counts as a stored one.
 */
#include "engine/save/MemoryVaultStorage.hpp"

#include "engine/save/VaultConstants.hpp"

namespace pf {

LoadResult MemoryVaultStorage::Load() {
  if (!text_) return LoadResult::Absent();
  return LoadResult::Loaded(*text_);
}

bool MemoryVaultStorage::Store(const std::string& text) {
  ++storeCount_;
  // A refused store is already counted by now, but the previous text stays in place.
  if (failing_) return false;
  text_ = text;
  return true;
}

bool MemoryVaultStorage::QuarantineBad(std::string* movedTo) {
  if (text_) quarantined_.push_back(*text_);
  text_.reset();
  if (movedTo != nullptr) *movedTo = "quarantine #" + std::to_string(quarantined_.size());
  return true;
}

std::string MemoryVaultStorage::LastError() const { return failing_ ? std::string(vault::kMemoryStoreFailing) : ""; }

std::string MemoryVaultStorage::Describe() const { return std::string(vault::kMemoryStoreName); }

}  // namespace pf
