#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "GridFit.h"

namespace levelgen {

// Writes one scene per row of the level table, each the level template filled with the
// row's values and what follows from them: the board's cells, the cards, the next level
// and the level's gallery picture.
class LevelGenerator {
 public:
  // Reads both files. False, with the reason in Error(), when either is missing or bad.
  bool Load(const std::filesystem::path& templateFile, const std::filesystem::path& tableFile);
  // Writes <outDir>/scenes/<sceneName>.json for every row; prints one line per level.
  bool Write(const std::filesystem::path& outDir);

  const std::string& Error() const { return error_; }

 private:
  bool ReadLayout();
  bool RowValues(const nlohmann::json& row, std::size_t index, nlohmann::json& values);
  bool Cards(const nlohmann::json& values, int pairs, nlohmann::json& cards, nlohmann::json& refs);
  bool Fail(const std::string& why);

  nlohmann::json template_;
  nlohmann::json table_;
  LayoutRules layout_;
  std::string error_;
};

}  // namespace levelgen
