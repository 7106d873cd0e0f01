#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/save/VaultCodec.hpp"
#include "engine/save/VaultStorage.hpp"

namespace pf {

// The player's preferences: int32, float and string values by key, kept in memory and
// written whole by Save().
// A key lives in exactly one type: setting it with another type replaces it, and reading
// it with another type returns the default.
// A store that cannot be used (unreadable, cut short, not the expected JSON shape, too big)
// is moved aside by the storage, one warning is logged and the vault starts empty; it is
// never overwritten. Nothing here throws or ends the game.
class SaveVault {
 public:
  // Loads from the storage at once.
  explicit SaveVault(std::unique_ptr<VaultStorage> storage);
  SaveVault(const SaveVault&) = delete;
  SaveVault& operator=(const SaveVault&) = delete;

  // <dataDir>/prefs.json through FileVaultStorage.
  static std::unique_ptr<SaveVault> OpenFolder(const std::filesystem::path& dataDir);
  static std::unique_ptr<SaveVault> InMemory();

  // The installed vault; an in-memory one until Install is called (and again after
  // Install(nullptr)). Install destroys the previous vault without saving it, so a
  // reference from Current() must not be kept across an Install.
  static SaveVault& Current();
  static void Install(std::unique_ptr<SaveVault> vault);

  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, std::int32_t value);
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
  void SetFloat(const std::string& key, float value);
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  void SetString(const std::string& key, const std::string& value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // True when the whole store is durably stored. False, with one error logged, when the
  // save failed: the previous store stays, the values stay in memory and the next Save
  // tries again. When nothing changed since the last successful save (setting a value it
  // already has is no change), nothing is written and the result is true.
  // Not called on destruction: the app saves when it should.
  bool Save();

  // True when there are changes not yet saved.
  bool HasUnsavedChanges() const { return dirty_; }
  const VaultEntries& Entries() const { return entries_; }

 private:
  void Set(const std::string& key, VaultValue value);
  void Reject(const std::string& reason);

  std::unique_ptr<VaultStorage> storage_;
  VaultEntries entries_;
  bool dirty_ = false;
  // An unusable store could not be moved aside: saving would overwrite it.
  bool blocked_ = false;
};

}  // namespace pf
