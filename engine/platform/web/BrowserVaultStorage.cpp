/*
 * Keeps the vault's text under one localStorage key, passing BrowserStorage's errors on as its
 * own. A bad store is moved by copying it to a free name and then removing the original.
 */
#include "engine/platform/web/BrowserVaultStorage.hpp"

#include <ctime>

#include "engine/platform/web/BrowserStorage.hpp"
#include "engine/save/VaultConstants.hpp"

namespace pf {
namespace {

constexpr const char* kKeyPrefix = "pairfall/";
constexpr const char* kDescribePrefix = "browser storage ";
// Enough to find a free .bad- name even when several stores go bad within one second.
constexpr int kMaxBadNameTries = 1000;

}  // namespace

BrowserVaultStorage::BrowserVaultStorage() : key_(std::string(kKeyPrefix) + std::string(vault::kFileName)) {}

LoadResult BrowserVaultStorage::Load() {
  std::optional<std::string> text = BrowserStorage::Read(key_);
  if (!text) return LoadResult::Absent();
  // Measured after reading, in bytes; an oversized text is reported as bad rather than absent.
  if (text->size() > vault::kMaxBytes) return LoadResult::Bad(std::string(vault::kReasonTooLarge));
  return LoadResult::Loaded(std::move(*text));
}

bool BrowserVaultStorage::Store(const std::string& text) {
  if (!BrowserStorage::Write(key_, text)) return Fail(BrowserStorage::LastError());
  return true;
}

bool BrowserVaultStorage::QuarantineBad(std::string* movedTo) {
  std::optional<std::string> text = BrowserStorage::Read(key_);
  // Nothing to move counts as success, with an empty name.
  if (!text) {
    if (movedTo != nullptr) movedTo->clear();
    return true;
  }
  const std::string base = key_ + std::string(vault::kBadSuffix) + std::to_string(std::time(nullptr));
  std::string target = base;
  // Tries the plain name, then "-1", "-2" and so on until a name reads as unused.
  for (int i = 1; BrowserStorage::Read(target) && i < kMaxBadNameTries; ++i) target = base + "-" + std::to_string(i);
  // Copy first, remove second: if the copy fails, || stops before the removal and the original
  // stays in place.
  if (!BrowserStorage::Write(target, *text) || !BrowserStorage::Remove(key_)) {
    return Fail(std::string(vault::kStepMoveAside) + BrowserStorage::LastError());
  }
  if (movedTo != nullptr) *movedTo = target;
  return true;
}

std::string BrowserVaultStorage::LastError() const { return lastError_; }

std::string BrowserVaultStorage::Describe() const { return kDescribePrefix + key_; }

bool BrowserVaultStorage::Fail(const std::string& why) {
  lastError_ = why;
  return false;
}

}  // namespace pf
