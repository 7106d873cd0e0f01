/*
 * Reads the whole store into a map when a vault is made, answers reads from that map and writes it
 * back whole in Save. Changes raise a dirty flag that only a successful Save lowers. A store that
 * will not load or decode is moved aside first; while that fails, a second flag keeps Save from
 * writing over it.
 */
#include "engine/save/SaveVault.hpp"

#include <cstring>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/save/FileVaultStorage.hpp"
#include "engine/save/MemoryVaultStorage.hpp"
#include "engine/save/VaultConstants.hpp"

namespace pf {
namespace {

// A function-local static is built on first use, so Current and Install do not depend on the order
// in which other statics are set up.
std::unique_ptr<SaveVault>& Installed() {
  static std::unique_ptr<SaveVault> vault;
  return vault;
}

// Bit for bit, so that -0 replacing 0 (or a NaN) counts as the change it is on disk.
bool SameValue(const VaultValue& a, const VaultValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    // With == a NaN would differ from itself, so setting it again would cause a needless write.
    return std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  return a == b;
}

}  // namespace

SaveVault::SaveVault(std::unique_ptr<VaultStorage> storage) : storage_(std::move(storage)) {
  // Without a storage the vault falls back to memory, so storage_ can be used below without a null
  // check.
  if (!storage_) storage_ = std::make_unique<MemoryVaultStorage>();
  LoadResult loaded = storage_->Load();
  switch (loaded.kind) {
    case LoadResult::Kind::Absent:
      // dirty_ stays false, so an empty vault writes nothing until a value changes.
      return;
    case LoadResult::Kind::Bad:
      Reject(loaded.reason);
      return;
    case LoadResult::Kind::Loaded: {
      VaultDecodeResult decoded = VaultCodec::Decode(loaded.text);
      if (decoded.ok) {
        entries_ = std::move(decoded.entries);
      } else {
        Reject(decoded.why);
      }
      return;
    }
  }
}

std::unique_ptr<SaveVault> SaveVault::OpenFolder(const std::filesystem::path& dataDir) {
  return std::make_unique<SaveVault>(std::make_unique<FileVaultStorage>(dataDir));
}

std::unique_ptr<SaveVault> SaveVault::InMemory() {
  return std::make_unique<SaveVault>(std::make_unique<MemoryVaultStorage>());
}

SaveVault& SaveVault::Current() {
  std::unique_ptr<SaveVault>& vault = Installed();
  if (!vault) vault = InMemory();
  return *vault;
}

void SaveVault::Install(std::unique_ptr<SaveVault> vault) { Installed() = std::move(vault); }

bool SaveVault::HasKey(const std::string& key) const { return entries_.find(key) != entries_.end(); }

void SaveVault::SetInt(const std::string& key, std::int32_t value) { Set(key, value); }

std::int32_t SaveVault::GetInt(const std::string& key, std::int32_t defaultValue) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  // get_if gives null when the key holds another type, so a key set as a float reads as the
  // default here.
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

void SaveVault::SetFloat(const std::string& key, float value) { Set(key, value); }

float SaveVault::GetFloat(const std::string& key, float defaultValue) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

void SaveVault::SetString(const std::string& key, const std::string& value) { Set(key, value); }

std::string SaveVault::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const auto* v = std::get_if<std::string>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

void SaveVault::DeleteKey(const std::string& key) {
  // Erasing a key that is not there is no change and must not cause a write.
  if (entries_.erase(key) > 0) dirty_ = true;
}

void SaveVault::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

bool SaveVault::Save() {
  if (!dirty_) return true;
  if (blocked_) {
    std::string movedTo;
    // The move that failed at load is tried again on each Save with changes, until it works.
    if (!storage_->QuarantineBad(&movedTo)) {
      Log::Error(Format(vault::kSaveBlocked, storage_->Describe(), storage_->LastError()));
      return false;
    }
    // Cleared before Store: if the write then fails, the next Save must not try to move a store
    // that is already gone.
    blocked_ = false;
    Log::Info(Format(vault::kBadMovedLate, storage_->Describe(), movedTo));
  }
  if (!storage_->Store(VaultCodec::Encode(entries_))) {
    Log::Error(Format(vault::kSaveFailed, storage_->Describe(), storage_->LastError()));
    return false;
  }
  dirty_ = false;
  return true;
}

// The typed setters all end here. An equal value of the same type leaves dirty_ alone; int 1 over
// float 1 counts as a change.
void SaveVault::Set(const std::string& key, VaultValue value) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(key, std::move(value));
  } else if (SameValue(it->second, value)) {
    return;
  } else {
    it->second = std::move(value);
  }
  dirty_ = true;
}

void SaveVault::Reject(const std::string& reason) {
  std::string movedTo;
  if (storage_->QuarantineBad(&movedTo)) {
    Log::Warning(Format(vault::kBadMovedAside, storage_->Describe(), reason, movedTo));
  } else {
    // Keeps Save from writing until the store has been moved.
    blocked_ = true;
    Log::Warning(Format(vault::kBadStuck, storage_->Describe(), reason, storage_->LastError()));
  }
}

}  // namespace pf
