/*
 * Checks the rules of SaveVault itself, without touching a disk: typed keys, the JSON text it
 * writes, when it saves, and how it treats a store that fails or is bad. MemoryVault keeps a
 * pointer to the storage inside the vault, so a test can read the stored text, count stores and
 * switch failures on. Restart feeds that text to a new vault, which therefore sees saved values
 * and not pending ones. The last test works on the vault shared through SaveVault::Current and
 * resets it at both ends.
 */
#include "engine/save/SaveVault.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Format.hpp"
#include "engine/core/LogCapture.hpp"
#include "engine/save/MemoryVaultStorage.hpp"

namespace pf {
namespace {

// == would call 0.0f and -0.0f equal and a NaN unequal to itself, so the bytes are compared.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A vault on a memory store the test can still look at.
struct MemoryVault {
  explicit MemoryVault(std::string text = {}) {
    // Empty text stands for a store that was never written, so the storage is built without text
    // instead of with an empty one.
    auto owned = text.empty() ? std::make_unique<MemoryVaultStorage>() : std::make_unique<MemoryVaultStorage>(text);
    storage = owned.get();
    vault = std::make_unique<SaveVault>(std::move(owned));
  }
  // The same stored text in a new vault, as after a restart.
  MemoryVault Restart() const { return MemoryVault(storage->Text().value_or("")); }

  // Owned by the vault, and taken before the storage is moved into it. Valid as long as that vault
  // lives.
  MemoryVaultStorage* storage = nullptr;
  std::unique_ptr<SaveVault> vault;
};

TEST(SaveVault, EachKeyLivesInExactlyOneType) {
  MemoryVault m;
  SaveVault& v = *m.vault;
  EXPECT_FALSE(v.HasKey("a"));
  EXPECT_EQ(v.GetInt("a", 7), 7);
  EXPECT_EQ(v.GetString("a", "none"), "none");

  v.SetInt("a", 3);
  EXPECT_TRUE(v.HasKey("a"));
  EXPECT_EQ(v.GetInt("a"), 3);
  EXPECT_EQ(v.GetFloat("a", -1.0f), -1.0f);  // wrong type: the default, not a conversion
  EXPECT_EQ(v.GetString("a"), "");

  v.SetFloat("a", 2.5f);  // replaces the int
  EXPECT_EQ(v.GetInt("a", -1), -1);
  EXPECT_EQ(v.GetFloat("a"), 2.5f);

  v.SetString("a", "text");
  EXPECT_EQ(v.GetFloat("a", -1.0f), -1.0f);
  EXPECT_EQ(v.GetString("a"), "text");
  // Three types were set under the same key and one entry is left, so a new type removes the old
  // value and does not just hide it.
  EXPECT_EQ(v.Entries().size(), 1u);

  v.DeleteKey("a");
  EXPECT_FALSE(v.HasKey("a"));
  v.SetInt("b", 1);
  v.SetInt("c", 2);
  v.DeleteAll();
  EXPECT_TRUE(v.Entries().empty());
}

TEST(SaveVault, EveryValueSurvivesARestartBitForBit) {
  MemoryVault m;
  SaveVault& v = *m.vault;
  // Picks values that a decimal text easily loses: the sign of zero, the smallest denormal, the
  // extremes, and infinities and NaN, for which JSON has no number.
  const float floats[] = {0.1f,
                          0.8f,
                          67.5f,
                          -0.0f,
                          1e-5f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  for (std::size_t i = 0; i < std::size(floats); ++i) v.SetFloat(Format("f{0}", i), floats[i]);
  v.SetInt("min", std::numeric_limits<std::int32_t>::min());
  v.SetInt("max", std::numeric_limits<std::int32_t>::max());
  v.SetString("quotes", "say \"hi\"\n\ttab \\ slash");
  v.SetString("unicode", "caf\xC3\xA9 \xE2\x9C\x93");
  v.SetString("", "empty key");
  // The length 3 is needed because the constructor from a plain literal would stop at the NUL and
  // store "a".
  v.SetString("nul", std::string("a\0b", 3));
  ASSERT_TRUE(v.Save());

  MemoryVault again = m.Restart();
  const SaveVault& r = *again.vault;
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    const float back = r.GetFloat(Format("f{0}", i));
    // A NaN has many bit patterns, so any NaN is accepted in its place; the other values must
    // match in each bit.
    EXPECT_TRUE(SameBits(back, floats[i]) || (std::isnan(floats[i]) && std::isnan(back))) << i;
  }
  EXPECT_EQ(r.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(r.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(r.GetString("quotes"), "say \"hi\"\n\ttab \\ slash");
  EXPECT_EQ(r.GetString("unicode"), "caf\xC3\xA9 \xE2\x9C\x93");
  EXPECT_EQ(r.GetString(""), "empty key");
  EXPECT_EQ(r.GetString("nul"), std::string("a\0b", 3));
  EXPECT_EQ(r.Entries().size(), v.Entries().size());
}

TEST(SaveVault, WritesTheDocumentedShapeWithShortFloats) {
  MemoryVault m;
  m.vault->SetInt("level", 4);
  m.vault->SetFloat("volume", 0.8f);
  m.vault->SetString("name", "Ada");
  ASSERT_TRUE(m.vault->Save());
  const std::string text = m.storage->Text().value();
  const nlohmann::json parsed = nlohmann::json::parse(text);
  // Comparing parsed documents leaves member order and spacing free. The two text checks below
  // cover the digits: 0.8f widened to double is about 0.800000012, so printing it as a double
  // would give "0.800000..." in the file.
  EXPECT_EQ(parsed, nlohmann::json::parse(R"({"version": 1, "int": {"level": 4}, "float": {"volume": 0.8},
                                               "string": {"name": "Ada"}})"));
  EXPECT_NE(text.find("0.8"), std::string::npos);
  EXPECT_EQ(text.find("0.800000"), std::string::npos);
}

TEST(SaveVault, InvalidUtf8IsStoredReplacedRatherThanFailing) {
  MemoryVault m;
  // 0xFF cannot occur in UTF-8 and comes back as the three bytes of U+FFFD. The literal is split
  // because "\xFFb" would read b as another hex digit.
  m.vault->SetString("bad", "a\xFF" "b");
  ASSERT_TRUE(m.vault->Save());
  EXPECT_EQ(m.Restart().vault->GetString("bad"), "a\xEF\xBF\xBD" "b");
}

// StoreCount goes 0, 1, 1, 2, 3: a save with nothing to write still returns true but does not
// reach the storage.
TEST(SaveVault, SavesOnlyWhenSomethingChanged) {
  MemoryVault m;
  SaveVault& v = *m.vault;
  EXPECT_TRUE(v.Save());
  EXPECT_EQ(m.storage->StoreCount(), 0);

  v.SetInt("a", 1);
  v.SetFloat("f", 0.0f);
  EXPECT_TRUE(v.HasUnsavedChanges());
  EXPECT_TRUE(v.Save());
  EXPECT_EQ(m.storage->StoreCount(), 1);

  v.SetInt("a", 1);  // same value
  v.SetFloat("f", 0.0f);
  v.DeleteKey("missing");
  EXPECT_FALSE(v.HasUnsavedChanges());
  EXPECT_TRUE(v.Save());
  EXPECT_EQ(m.storage->StoreCount(), 1);

  // -0.0f == 0.0f holds in C++, so the check for a change has to look further than ==.
  v.SetFloat("f", -0.0f);  // a different value on disk
  EXPECT_TRUE(v.Save());
  EXPECT_EQ(m.storage->StoreCount(), 2);

  v.DeleteAll();
  // Clearing the vault twice before one save still leads to one store.
  v.DeleteAll();
  EXPECT_TRUE(v.Save());
  EXPECT_EQ(m.storage->StoreCount(), 3);
}

TEST(SaveVault, AFailedSaveLogsOneErrorKeepsTheValuesAndRetries) {
  MemoryVault m;
  m.vault->SetInt("a", 1);
  ASSERT_TRUE(m.vault->Save());
  m.vault->SetInt("a", 2);
  m.storage->SetFailing(true);
  {
    LogCapture capture;
    EXPECT_FALSE(m.vault->Save());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(capture.Records().size(), 1u);
  }
  EXPECT_EQ(m.vault->GetInt("a"), 2);
  // Restart reads the storage, where the text of the last good save is still in place.
  EXPECT_EQ(m.Restart().vault->GetInt("a"), 1);
  m.storage->SetFailing(false);
  EXPECT_TRUE(m.vault->Save());
  EXPECT_EQ(m.Restart().vault->GetInt("a"), 2);
}

// A store that is bad and cannot be moved aside: the vault must not overwrite it.
class StuckStorage : public MemoryVaultStorage {
 public:
  using MemoryVaultStorage::MemoryVaultStorage;
  bool QuarantineBad(std::string*) override {
    ++quarantineTries;
    // While quarantineWorks is false the base class is not called, so the bad text stays where it
    // is. Once it is true, the base moves the text aside; it gets nullptr, so the caller's string
    // is not filled in.
    return quarantineWorks && MemoryVaultStorage::QuarantineBad(nullptr);
  }
  std::string LastError() const override { return "read-only medium"; }
  int quarantineTries = 0;
  bool quarantineWorks = false;
};

TEST(SaveVault, ABadStoreThatCannotBeMovedAsideIsNeverOverwritten) {
  auto owned = std::make_unique<StuckStorage>("not json");
  StuckStorage* storage = owned.get();
  LogCapture capture;
  SaveVault vault(std::move(owned));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.ContainsPart("read-only medium"));
  EXPECT_TRUE(vault.Entries().empty());

  vault.SetInt("a", 1);
  // With the bad text still in place, Save must fail before it stores anything, or the player's
  // old data would be lost.
  EXPECT_FALSE(vault.Save());
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_EQ(storage->StoreCount(), 0);
  EXPECT_EQ(storage->Text(), "not json");

  storage->quarantineWorks = true;  // e.g. the player fixed the folder's permissions
  // The save itself tries again to move the bad text aside and then stores, so the vault recovers
  // without being reopened. The warning count stays at 1.
  EXPECT_TRUE(vault.Save());
  EXPECT_EQ(storage->Quarantined(), std::vector<std::string>{"not json"});
  EXPECT_EQ(storage->StoreCount(), 1);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST(SaveVault, CurrentIsInMemoryUntilOneIsInstalled) {
  // The current vault is shared by the whole process, so the test first drops whatever an earlier
  // one installed.
  SaveVault::Install(nullptr);
  SaveVault::Current().SetInt("a", 5);
  EXPECT_EQ(SaveVault::Current().GetInt("a"), 5);
  EXPECT_TRUE(SaveVault::Current().Save());

  auto installed = SaveVault::InMemory();
  SaveVault* raw = installed.get();
  SaveVault::Install(std::move(installed));
  EXPECT_EQ(&SaveVault::Current(), raw);
  EXPECT_FALSE(SaveVault::Current().HasKey("a"));

  // Installing null again leads to a new, empty vault: the 5 stored under "a" at the start does
  // not come back.
  SaveVault::Install(nullptr);
  EXPECT_FALSE(SaveVault::Current().HasKey("a"));
}

}  // namespace
}  // namespace pf
