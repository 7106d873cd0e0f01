/*
 * Checks how GalleryManager decides that an image is unlocked: by an entry's default flag, or by a
 * stored Level_<id>_Completed of exactly 1. The fixture loads a scene with four entries into an
 * engine harness, and the tests reach the save data through SaveVault::Current(). Creating the
 * manager already logs a status line for each entry, so tests of single calls go through Open,
 * which clears the log, while the test of that report loads the scene itself.
 */
#include "game/Scripts/Gallery/GalleryManager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/save/SaveVault.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

// Entries 1 (locked), 2 (unlocked by default) and 3 (twice: by default, then not).
constexpr const char* kGalleryScene = R"({"nodes": [{"name": "Gallery", "components": [{"type": "GalleryManager",
  "fields": {"galleryImages": [
    {"maleImage": "gallery_01_male", "femaleImage": "gallery_01_female", "imageId": 1, "unlockedByDefault": false},
    {"femaleImage": "gallery_02_female", "imageId": 2, "unlockedByDefault": true},
    {"maleImage": "gallery_03_male", "imageId": 3, "unlockedByDefault": true},
    {"maleImage": "gallery_03_male", "imageId": 3}]}}]}]})";

class GalleryManagerTest : public ::testing::Test {
 protected:
  // Anything the manager should find at creation must be stored before this call. The log is
  // cleared last, so Lines() afterwards holds only what the test's own calls wrote.
  void Open() {
    ASSERT_TRUE(h.LoadText("Gallery", kGalleryScene));
    manager = h.Find("Gallery")->GetBehaviour<GalleryManager>();
    h.Log().Clear();
  }
  std::vector<std::string> Lines() { return h.Log().Messages(pf::LogLevel::Info); }
  pf::SaveVault& Vault() { return pf::SaveVault::Current(); }

  pf::test::EngineHarness h;
  GalleryManager* manager = nullptr;
};

TEST_F(GalleryManagerTest, EntriesComeFromSceneData) {
  Open();
  ASSERT_EQ(manager->galleryImages.size(), 4u);
  const GalleryImageData& first = manager->galleryImages[0];
  ASSERT_NE(first.maleImage, nullptr);
  EXPECT_EQ(first.maleImage->Id(), "gallery_01_male");
  EXPECT_EQ(first.imageId, 1);
  EXPECT_EQ(manager->galleryImages[1].maleImage, nullptr);
  EXPECT_TRUE(manager->galleryImages[1].unlockedByDefault);
  EXPECT_FALSE(manager->galleryImages[3].unlockedByDefault) << "a flag left out is false";
}

// The field name differs from imageId only in the case of its last letter. The loader is expected
// to refuse the whole scene instead of leaving the ID at its default.
TEST(GalleryManagerData, UnknownEntryFieldFailsTheLoad) {
  pf::test::EngineHarness h;
  EXPECT_FALSE(h.Loader().LoadSceneFromText("Bad", R"({"nodes": [{"components": [{"type": "GalleryManager",
      "fields": {"galleryImages": [{"imageID": 1}]}}]}]})"));
  EXPECT_TRUE(h.Log().ContainsPart("unknown field imageID of GalleryImageData"));
}

// Entry 1 is unlocked by its key and entry 2 by its flag. The two entries with ID 3 get different
// answers, because the report judges each entry alone: the first has the flag, the second has
// neither flag nor key. IsImageUnlocked(3) would be true for both.
TEST_F(GalleryManagerTest, CreationReportsEveryEntryByItsOwnFlagAndKey) {
  Vault().SetInt("Level_1_Completed", 1);
  ASSERT_TRUE(h.LoadText("Gallery", kGalleryScene));
  std::vector<std::string> report;
  // With start position 0, rfind can match only at the beginning of the text, so this is a prefix
  // test that drops the other lines of the load.
  for (const std::string& m : h.Log().Messages())
    if (m.rfind("Loading", 0) == 0) report.push_back(m);
  EXPECT_EQ(report, (std::vector<std::string>{"Loading unlock status for gallery image 1 - Unlocked: True",
                                              "Loading unlock status for gallery image 2 - Unlocked: True",
                                              "Loading unlock status for gallery image 3 - Unlocked: True",
                                              "Loading unlock status for gallery image 3 - Unlocked: False"}));
}

struct KeyCase {
  const char* name;
  std::optional<int> stored;  // under Level_1_Completed
  bool unlocked;
};

// GalleryManagerTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class GalleryManagerKey : public GalleryManagerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GalleryManagerKey, OnlyExactlyOneCompletes) {
  if (GetParam().stored) Vault().SetInt("Level_1_Completed", *GetParam().stored);
  Open();
  EXPECT_EQ(manager->IsImageUnlocked(1), GetParam().unlocked);
  // An absent key reads as the default 0, so Absent expects "Value: 0", while Two expects "Value:
  // 2" followed by "Level completed: False".
  const std::string value = std::to_string(GetParam().stored.value_or(0));
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "[SaveManager] Get Int - Key: Level_1_Completed, Value: " + value + ", Default: 0",
                         std::string("Checking gallery image 1 unlock status - Level completed: ") +
                             (GetParam().unlocked ? "True" : "False")}));
}

INSTANTIATE_TEST_SUITE_P(Values, GalleryManagerKey,
                         ::testing::Values(KeyCase{"Absent", std::nullopt, false}, KeyCase{"One", 1, true},
                                           KeyCase{"Two", 2, false}, KeyCase{"MinusOne", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The empty log shows that the flag is looked at before the vault: a lookup by key leaves a Get
// Int line, as it does for image 1.
TEST_F(GalleryManagerTest, UnlockedByDefaultReadsNothingAndLogsNothing) {
  Open();
  EXPECT_TRUE(manager->IsImageUnlocked(2));
  EXPECT_TRUE(manager->IsImageUnlocked(3)) << "the first default-unlocked entry with the ID decides";
  EXPECT_TRUE(Lines().empty());
}

// No entry has ID 9. The expected order is write, save, message, and then the report, which has
// four lines because both entries with ID 3 count.
TEST_F(GalleryManagerTest, UnlockingAnUnknownIdStillWritesItsKeyAndReportsAllEntries) {
  Open();
  manager->UnlockImage(9);
  EXPECT_EQ(Vault().GetInt("Level_9_Completed"), 1);
  EXPECT_FALSE(Vault().HasUnsavedChanges());
  const std::vector<std::string> lines = Lines();
  // Stops the test here if there are too few lines, since the indexing below would run past the
  // end.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "[SaveManager] Saved Int - Key: Level_9_Completed, Value: 1");
  EXPECT_EQ(lines[1], "[SaveManager] Explicitly saving SaveVault");
  EXPECT_EQ(lines[2], "Unlocking gallery image 9 - Setting Level_9_Completed");
  int reported = 0;
  for (const std::string& m : lines)
    if (m.rfind("Loading unlock status", 0) == 0) ++reported;
  EXPECT_EQ(reported, 4);
  // The key alone is enough for an ID without an entry, as long as the gallery is not empty.
  EXPECT_TRUE(manager->IsImageUnlocked(9));
}

// Entry 1 is not unlocked by default, so a report of True can come only from the key just written:
// the report has to run after the write.
TEST_F(GalleryManagerTest, UnlockingMarksTheLevelCompletedForTheRestOfTheGame) {
  Open();
  manager->UnlockImage(1);
  EXPECT_TRUE(h.Log().Contains("Loading unlock status for gallery image 1 - Unlocked: True"));
  EXPECT_EQ(Vault().GetInt("Level_1_Completed"), 1) << "the same key a level's win writes";
}

// The key for level 1 is set to 1, so the false answer cannot come from a missing value; the empty
// list ends the check before the vault is read.
TEST(GalleryManagerEmpty, AnEmptyGalleryAnswersFalseWithoutReading) {
  pf::test::EngineHarness h;
  ASSERT_TRUE(h.LoadText("Gallery", R"({"nodes": [{"name": "Gallery", "components": [{"type": "GalleryManager"}]}]})"));
  pf::SaveVault::Current().SetInt("Level_1_Completed", 1);
  h.Log().Clear();
  GalleryManager* manager = h.Find("Gallery")->GetBehaviour<GalleryManager>();
  EXPECT_FALSE(manager->IsImageUnlocked(1));
  manager->UnlockImage(2);
  EXPECT_FALSE(h.Log().ContainsPart("Loading unlock status"));
  EXPECT_FALSE(h.Log().ContainsPart("Get Int"));
}

}  // namespace
}  // namespace game
