/*
 * Checks which picture a gallery entry gives for the stored GenderPreference and what it logs
 * while choosing. Each case works on a fresh in-memory vault and an entry filled in by hand, and
 * the log capture starts only after that setup, so the counts cover GetPreferredImage alone. A
 * null expected sprite selects the error checks, any other sprite the checks on the logged read.
 */
#include "game/Scripts/Gallery/GalleryImageData.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/LogCapture.hpp"
#include "engine/save/SaveVault.hpp"

namespace game {
namespace {

const pf::Sprite kMale{"male", nullptr, {}};
const pf::Sprite kFemale{"female", nullptr, {}};

struct VariantCase {
  const char* name;
  std::optional<std::string> preference;  // none: the key is absent
  bool hasMale;
  bool hasFemale;
  const pf::Sprite* expected;
};

class GalleryVariant : public ::testing::TestWithParam<VariantCase> {
 protected:
  // A new vault for each case keeps one case's preference out of the next; MissingReadsAsFemale
  // needs the key to be really absent.
  GalleryVariant() { pf::SaveVault::Install(pf::SaveVault::InMemory()); }
  ~GalleryVariant() override { pf::SaveVault::Install(nullptr); }
};

TEST_P(GalleryVariant, PreferenceChoosesAndAMissingVariantFallsBack) {
  const VariantCase& c = GetParam();
  if (c.preference) pf::SaveVault::Current().SetString("GenderPreference", *c.preference);
  GalleryImageData entry;
  entry.imageId = 4;
  entry.maleImage = c.hasMale ? &kMale : nullptr;
  entry.femaleImage = c.hasFemale ? &kFemale : nullptr;
  pf::LogCapture log;
  EXPECT_EQ(entry.GetPreferredImage(), c.expected);
  if (c.expected == nullptr) {
    EXPECT_EQ(log.Messages(pf::LogLevel::Error),
              std::vector<std::string>{"GalleryImageData: Both male and female images are null for imageId 4"});
    EXPECT_EQ(log.Count(pf::LogLevel::Info), 0u) << "the preference is not read";
  } else {
    EXPECT_EQ(log.Count(pf::LogLevel::Error), 0u);
    // For an absent key the logged value is the default itself, so that case expects "Value:
    // female, Default: female".
    EXPECT_TRUE(log.ContainsPart("Get String - Key: GenderPreference, Value: " + c.preference.value_or("female") +
                                 ", Default: female"));
  }
}

// The match is exact: "Male" with both pictures gives the male one, so a value other than "female"
// does not lead to the female picture while a male one exists.
INSTANTIATE_TEST_SUITE_P(
    Choices, GalleryVariant,
    ::testing::Values(VariantCase{"MaleBoth", "male", true, true, &kMale},
                      VariantCase{"FemaleBoth", "female", true, true, &kFemale},
                      VariantCase{"MissingReadsAsFemale", std::nullopt, true, true, &kFemale},
                      VariantCase{"MaleWithOnlyFemale", "male", false, true, &kFemale},
                      VariantCase{"FemaleWithOnlyMale", "female", true, false, &kMale},
                      VariantCase{"UnexpectedPrefersMale", "Male", true, true, &kMale},
                      VariantCase{"UnexpectedWithOnlyFemale", "other", false, true, &kFemale},
                      VariantCase{"NeitherVariant", "male", false, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
