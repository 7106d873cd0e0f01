/*
 * Feeds a number to each key builder and compares the whole text with a literal, so a change of
 * prefix, underscore or suffix fails. The literals are spelled out instead of built from the
 * constants, which would change along with the code.
 */
#include "game/Scripts/SaveSystem/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace game {
namespace {

namespace keys = SaveKeys;

struct NumberedKeyCase {
  const char* name;
  std::function<std::string(int)> make;
  int number;
  const char* expected;
};

class SaveKeysNumbered : public ::testing::TestWithParam<NumberedKeyCase> {};

// Numbers are plain decimal without padding; a stored file from another build must match.
TEST_P(SaveKeysNumbered, WriteTheNumberInPlainDecimal) {
  const NumberedKeyCase& c = GetParam();
  EXPECT_EQ(c.make(c.number), c.expected);
}

// Similar names give different keys: completing level 2 is "Level_2_Completed" from one builder
// and "Level2Completed" from the other, so the builders cannot stand in for each other.
const NumberedKeyCase kNumberedCases[] = {
    {"Completed3", keys::LevelCompletedKey, 3, "Level_3_Completed"},
    {"Completed12", keys::LevelCompletedKey, 12, "Level_12_Completed"},
    {"Unlocked5", keys::LevelUnlockedKey, 5, "LevelUnlocked_5"},
    {"Unlocked49", keys::LevelUnlockedKey, 49, "LevelUnlocked_49"},
    {"GalleryImage7", keys::GalleryImageKey, 7, "GalleryImage_7"},
    {"WinCompleted2", keys::LevelWinCompletedKey, 2, "Level2Completed"},
    {"WinUnlocked10", keys::LevelWinUnlockedKey, 10, "Level10Unlocked"},
};

INSTANTIATE_TEST_SUITE_P(Keys, SaveKeysNumbered, ::testing::ValuesIn(kNumberedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
