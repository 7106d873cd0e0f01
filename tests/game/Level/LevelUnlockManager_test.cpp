/*
 * Checks the static unlock functions against an in-memory save vault, with no scene or engine
 * harness. The fixture installs a new vault for each test and takes it out afterwards, so no
 * unlock leaks into the next test. Since SaveManager logs its integer reads, writes and explicit
 * saves, the captured log shows whether the store was consulted and in which order things were
 * written.
 */
#include "game/Scripts/Level/LevelUnlockManager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/LogCapture.hpp"
#include "engine/save/SaveVault.hpp"
#include "game/Scripts/SaveSystem/SaveKeys.hpp"

namespace game {
namespace {

class LevelUnlockTest : public ::testing::Test {
 protected:
  LevelUnlockTest() { pf::SaveVault::Install(pf::SaveVault::InMemory()); }
  ~LevelUnlockTest() override { pf::SaveVault::Install(nullptr); }
  pf::SaveVault& Vault() { return pf::SaveVault::Current(); }
};

TEST_F(LevelUnlockTest, KeyIsThePrefixAndTheNumberInDecimal) {
  EXPECT_EQ(SaveKeys::LevelUnlockedKey(7), std::string(LevelUnlockManager::LEVEL_UNLOCK_KEY) + "7");
  EXPECT_EQ(SaveKeys::LevelUnlockedKey(-2), "LevelUnlocked_-2");
}

TEST_F(LevelUnlockTest, LevelOneIsOpenWithoutReadingTheStore) {
  // Opened right before the call, so an empty capture means that no logged read took place.
  pf::LogCapture log;
  EXPECT_TRUE(LevelUnlockManager::IsLevelUnlocked(1));
  EXPECT_TRUE(log.Messages().empty()) << "level 1 must not be looked up";
}

struct StoredCase {
  const char* name;
  std::optional<int> stored;  // under LevelUnlocked_2; none: the key is absent
  bool unlocked;
};

// WithParamInterface adds the parameter to a class that already has a Test base through
// LevelUnlockTest; TestWithParam would bring in a second one.
class LevelUnlockStored : public LevelUnlockTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(LevelUnlockStored, OnlyExactlyOneUnlocks) {
  // Stored before the capture opens, so only the read is logged.
  if (GetParam().stored) Vault().SetInt("LevelUnlocked_2", *GetParam().stored);
  pf::LogCapture log;
  EXPECT_EQ(LevelUnlockManager::IsLevelUnlocked(2), GetParam().unlocked);
  // An absent key reads as the default 0, so "Absent" and "Zero" expect the same log line.
  const int value = GetParam().stored.value_or(0);
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"[SaveManager] Get Int - Key: LevelUnlocked_2, Value: " +
                                                     std::to_string(value) + ", Default: 0"});
}

INSTANTIATE_TEST_SUITE_P(Values, LevelUnlockStored,
                         ::testing::Values(StoredCase{"Absent", std::nullopt, false}, StoredCase{"Zero", 0, false},
                                           StoredCase{"One", 1, true}, StoredCase{"Two", 2, false},
                                           StoredCase{"MinusOne", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelUnlockTest, UnlockWritesOneSavesAndOpensTheLevel) {
  pf::LogCapture log;
  LevelUnlockManager::UnlockLevel(3);
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[SaveManager] Saved Int - Key: LevelUnlocked_3, Value: 1",
                                                      "[SaveManager] Explicitly saving SaveVault"}));
  // The unlock has already been saved, so a caller need not save after it.
  EXPECT_FALSE(Vault().HasUnsavedChanges());
  EXPECT_TRUE(LevelUnlockManager::IsLevelUnlocked(3));
}

TEST_F(LevelUnlockTest, ResetClearsLevelsOneTo49ReopensOneAndKeepsFifty) {
  // The values sit on both sides of the limit: 49 is the last level cleared and 50 the first one
  // kept.
  for (int level : {1, 2, 49, 50, 51}) Vault().SetInt(SaveKeys::LevelUnlockedKey(level), 1);
  // Leaves the vault with no unsaved changes, so the check at the end speaks only for the reset.
  Vault().Save();
  pf::LogCapture log;
  LevelUnlockManager::ResetAllLevels();
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[SaveManager] Saved Int - Key: LevelUnlocked_1, Value: 1",
                                                      "[SaveManager] Explicitly saving SaveVault"}))
      << "the deletions log nothing";
  // Level 1 is deleted with the others and then written again as 1, so its key exists after a
  // reset.
  EXPECT_EQ(Vault().GetInt("LevelUnlocked_1"), 1);
  EXPECT_FALSE(Vault().HasKey("LevelUnlocked_2"));
  EXPECT_FALSE(Vault().HasKey("LevelUnlocked_49"));
  EXPECT_EQ(Vault().GetInt("LevelUnlocked_50"), 1);
  EXPECT_EQ(Vault().GetInt("LevelUnlocked_51"), 1);
  EXPECT_FALSE(Vault().HasUnsavedChanges()) << "the final unlock saves the deletions too";
}

}  // namespace
}  // namespace game
