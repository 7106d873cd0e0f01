#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/save/FileOps.hpp"
#include "engine/save/VaultStorage.hpp"

namespace pf {

// The store as <folder>/prefs.json, mode 0600.
// Store writes <folder>/prefs.json.tmp (created exclusively, never through a symbolic link),
// flushes it to disk, renames it over prefs.json and flushes the folder, so prefs.json is
// always either the old or the new store, whole, and a true Store is on disk.
// Load removes a prefs.json.tmp left by an interrupted save, never reads it, and reports
// prefs.json Bad when it is a symbolic link (never followed), a folder, not a regular file,
// over 1 MiB or unreadable. QuarantineBad renames it to prefs.json.bad-<unix seconds>.
// A missing folder is created (0700) by Store; its parent must exist.
class FileVaultStorage : public VaultStorage {
 public:
  explicit FileVaultStorage(std::filesystem::path folder, std::shared_ptr<FileOps> ops = nullptr);

  [[nodiscard]] LoadResult Load() override;
  [[nodiscard]] bool Store(const std::string& text) override;
  [[nodiscard]] bool QuarantineBad(std::string* movedTo) override;
  std::string LastError() const override;
  std::string Describe() const override;

  const std::filesystem::path& FilePath() const { return file_; }
  const std::filesystem::path& TempPath() const { return temp_; }

 private:
  int CreateTemp();
  bool Fail(std::string_view step, int error);
  // Flushes the folder entry of a rename; 0 or an errno value.
  int SyncFolder();

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::filesystem::path temp_;
  std::shared_ptr<FileOps> ops_;
  std::string lastError_;
};

}  // namespace pf
