/*
 * Tests SaveManager in three parts: its static data operations, the single instance that survives
 * scene changes, and the saves that instance makes when the application pauses, loses focus or
 * quits. CountedVault counts the writes that reach storage, while the log shows what was
 * announced; the two are compared separately because a save with nothing to write is still logged.
 * The operations run without an instance, whereas saves on scene and application events need one,
 * so those tests load a scene that contains it.
 */
#include "game/Scripts/SaveSystem/SaveManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.hpp"
#include "engine/save/MemoryVaultStorage.hpp"
#include "engine/save/SaveVault.hpp"
#include "game/Scripts/SaveSystem/SaveKeys.hpp"
#include "support/EngineHarness.hpp"

namespace game {
namespace {

namespace keys = SaveKeys;

// A vault over a memory storage, so that a test can count what really reached the store.
class CountedVault {
 public:
  CountedVault() {
    auto storage = std::make_unique<pf::MemoryVaultStorage>();
    // Taken before the move below, after which the vault owns the storage and the unique_ptr here
    // is empty.
    storage_ = storage.get();
    pf::SaveVault::Install(std::make_unique<pf::SaveVault>(std::move(storage)));
  }
  // Removes the vault so that the next test does not inherit it; storage_ must not be used after
  // this.
  ~CountedVault() { pf::SaveVault::Install(nullptr); }
  // Counts from the creation of the vault, so a test that prepares data first has to compare two
  // readings.
  int Stores() const { return storage_->StoreCount(); }
  // A change that only a save writes out: without it a save has nothing to store.
  void MakeDirty() { pf::SaveVault::Current().SetInt("unsaved", ++counter_); }

 private:
  // Not owned: it is valid only as long as the vault installed by the constructor lives.
  pf::MemoryVaultStorage* storage_;
  // Goes up with each MakeDirty, so every call stores a value different from the last and is a
  // real change.
  int counter_ = 0;
};

// ---------------------------------------------------------------------------------
// The data operations: their exact log lines, and whether they reach the store.

struct OperationCase {
  const char* name;
  std::function<void()> setup;  // runs before logging and counting start
  // May hold expectations of its own, on return values or on the vault, that run while the log is
  // captured.
  std::function<void()> act;
  std::vector<std::string> lines;
  // Writes to storage made by act alone; those made by setup are subtracted.
  int stores;
};

class SaveManagerOperations : public ::testing::TestWithParam<OperationCase> {
 protected:
  CountedVault vault_;
};

TEST_P(SaveManagerOperations, LogExactlyTheirLinesAndSaveOnlyWhenTheyShould) {
  const OperationCase& c = GetParam();
  // A case without setup passes nullptr, which makes an empty std::function that tests false;
  // calling it would throw.
  if (c.setup) c.setup();
  const int storesBefore = vault_.Stores();
  pf::LogCapture log;
  c.act();
  EXPECT_EQ(log.Messages(), c.lines);
  // The line above has fixed the total number of messages, so an equal count at Info means that
  // none was logged at another level.
  EXPECT_EQ(log.Count(pf::LogLevel::Info), c.lines.size());
  // For "DeleteKeyNeitherLogsNorSaves" the setup has already stored once, so the difference is 1 -
  // 1 = 0.
  EXPECT_EQ(vault_.Stores() - storesBefore, c.stores);
}

// Each setter stores at once and counts 1, while reads count 0. The texts fix the number format as
// well: 0.8f is logged as 0.8 and 1.0f as 1, with no padding or rounding noise. A read logs the
// value it returns, so an absent key shows its default twice.
const OperationCase kOperationCases[] = {
    {"SetInt", nullptr, [] { SaveManager::SetInt(keys::LevelUnlockedKey(5), 1); },
     {"[SaveManager] Saved Int - Key: LevelUnlocked_5, Value: 1"}, 1},
    {"SetIntNegative", nullptr, [] { SaveManager::SetInt(keys::DIFFICULTY_LEVEL_KEY, -3); },
     {"[SaveManager] Saved Int - Key: DifficultyLevel, Value: -3"}, 1},
    {"SetFloat", nullptr, [] { SaveManager::SetFloat(keys::BRIGHTNESS_KEY, 0.75f); },
     {"[SaveManager] Saved Float - Key: Brightness, Value: 0.75"}, 1},
    {"SetFloatShortestForm", nullptr, [] { SaveManager::SetFloat(keys::MASTER_VOLUME_KEY, 0.8f); },
     {"[SaveManager] Saved Float - Key: MasterVolume, Value: 0.8"}, 1},
    {"SetFloatWhole", nullptr, [] { SaveManager::SetFloat(keys::TIME_MULTIPLIER_KEY, 1.0f); },
     {"[SaveManager] Saved Float - Key: TimeMultiplier, Value: 1"}, 1},
    {"SetString", nullptr, [] { SaveManager::SetString(keys::GENDER_PREFERENCE_KEY, "male"); },
     {"[SaveManager] Saved String - Key: GenderPreference, Value: male"}, 1},
    // Braces in a string are text, not placeholders.
    {"SetStringWithBraces", nullptr, [] { SaveManager::SetString("Note", "{0} {1}"); },
     {"[SaveManager] Saved String - Key: Note, Value: {0} {1}"}, 1},
    {"GetIntAbsent", nullptr, [] { EXPECT_EQ(SaveManager::GetInt(keys::LevelUnlockedKey(5)), 0); },
     {"[SaveManager] Get Int - Key: LevelUnlocked_5, Value: 0, Default: 0"}, 0},
    {"GetIntStored", [] { SaveManager::SetInt(keys::LevelCompletedKey(3), 1); },
     [] { EXPECT_EQ(SaveManager::GetInt(keys::LevelCompletedKey(3), 7), 1); },
     {"[SaveManager] Get Int - Key: Level_3_Completed, Value: 1, Default: 7"}, 0},
    {"GetFloatAbsent", nullptr, [] { EXPECT_EQ(SaveManager::GetFloat(keys::MUSIC_VOLUME_KEY, 1.0f), 1.0f); },
     {"[SaveManager] Get Float - Key: MusicVolume, Value: 1, Default: 1"}, 0},
    {"GetFloatStored", [] { SaveManager::SetFloat(keys::SFX_VOLUME_KEY, 0.25f); },
     [] { EXPECT_EQ(SaveManager::GetFloat(keys::SFX_VOLUME_KEY, 0.5f), 0.25f); },
     {"[SaveManager] Get Float - Key: SFXVolume, Value: 0.25, Default: 0.5"}, 0},
    {"GetStringAbsent", nullptr,
     [] { EXPECT_EQ(SaveManager::GetString(keys::GENDER_PREFERENCE_KEY, keys::GENDER_DEFAULT), "female"); },
     {"[SaveManager] Get String - Key: GenderPreference, Value: female, Default: female"}, 0},
    {"GetStringOmittedDefault", nullptr, [] { EXPECT_EQ(SaveManager::GetString("Missing"), ""); },
     {"[SaveManager] Get String - Key: Missing, Value: , Default: "}, 0},
    {"HasKeyAbsent", nullptr,
     [] {
       EXPECT_FALSE(SaveManager::HasKey(keys::FULLSCREEN_KEY));
       // Asks the vault directly, because a second call through SaveManager would add a line to
       // the log under test.
       EXPECT_FALSE(pf::SaveVault::Current().HasKey(keys::FULLSCREEN_KEY)) << "asking must not create the key";
     },
     {"[SaveManager] Has Key - Key: Fullscreen, Exists: False"}, 0},
    {"HasKeyPresent", [] { SaveManager::SetInt(keys::FULLSCREEN_KEY, 0); },
     [] { EXPECT_TRUE(SaveManager::HasKey(keys::FULLSCREEN_KEY)); },
     {"[SaveManager] Has Key - Key: Fullscreen, Exists: True"}, 0},
    {"Save", [] { pf::SaveVault::Current().SetInt("pending", 1); }, [] { SaveManager::Save(); },
     {"[SaveManager] Explicitly saving SaveVault"}, 1},
    // The usual pair of calls: the second save has nothing left to write.
    {"SetThenSave", nullptr,
     [] {
       SaveManager::SetInt(keys::LevelWinCompletedKey(2), 1);
       // SetInt has already saved, so this call logs its line but leaves the count at 1.
       SaveManager::Save();
     },
     {"[SaveManager] Saved Int - Key: Level2Completed, Value: 1", "[SaveManager] Explicitly saving SaveVault"}, 1},
    {"DeleteKeyNeitherLogsNorSaves", [] { SaveManager::SetInt(keys::LevelUnlockedKey(4), 1); },
     [] {
       // The deletion is visible in the vault at once but stays unsaved until some later save,
       // hence 0 stores.
       SaveManager::DeleteKey(keys::LevelUnlockedKey(4));
       EXPECT_FALSE(pf::SaveVault::Current().HasKey(keys::LevelUnlockedKey(4)));
     },
     {}, 0},
    {"DeleteAllSavesSilently", [] { SaveManager::SetInt(keys::LevelUnlockedKey(4), 1); },
     [] {
       // Unlike DeleteKey, this saves by itself, hence 1 store, though it logs nothing either.
       SaveManager::DeleteAll();
       EXPECT_TRUE(pf::SaveVault::Current().Entries().empty());
     },
     {}, 1},
};

INSTANTIATE_TEST_SUITE_P(Lines, SaveManagerOperations, ::testing::ValuesIn(kOperationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------
// The instance: one survives, later copies remove themselves.

constexpr const char* kSceneWithSaveManager = R"({"nodes": [
  {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
  {"name": "Stage"}
]})";
// Has no SaveManager of its own, so one found after loading it must have survived from the scene
// before.
constexpr const char* kPlainScene = R"({"nodes": [{"name": "Stage"}]})";

// Counts whole lines that match exactly, for checks where other messages may be present and only
// the number of repeats matters.
int CountOf(const pf::LogCapture& log, const std::string& line) {
  int n = 0;
  for (const std::string& m : log.Messages()) n += m == line ? 1 : 0;
  return n;
}

TEST(SaveManagerInstance, FirstSurvivesSceneLoadsAndLogsItsSteps) {
  pf::test::EngineHarness engine;
  engine.Log().Clear();
  ASSERT_TRUE(engine.LoadText("Menu", kSceneWithSaveManager));
  // The order matters: the handlers are registered before the load is announced, so the instance
  // hears the loading of the very scene it came from.
  EXPECT_EQ(engine.Log().Messages(), (std::vector<std::string>{
                                         "[SaveManager] Initialized and marked PersistAcrossScenes",
                                         "[SaveManager] Registered scene event handlers",
                                         "[SaveManager] Scene loaded: Menu",
                                     }));
  SaveManager* first = SaveManager::instance.Get();
  ASSERT_NE(first, nullptr);
  engine.Log().Clear();
  ASSERT_TRUE(engine.LoadText("Level", kPlainScene));
  engine.Step();
  EXPECT_EQ(engine.Log().Messages(), (std::vector<std::string>{
                                         "[SaveManager] Scene unloaded: Menu, saving SaveVault",
                                         "[SaveManager] Scene loaded: Level",
                                     }));
  // The same pointer means that the object itself was carried over, not replaced by a new one.
  EXPECT_EQ(SaveManager::instance.Get(), first);
  EXPECT_EQ(engine.GetWorld().FindAll<SaveManager>().size(), 1u);
}

TEST(SaveManagerInstance, DuplicateDestroysItsOwnNodeAndTheFirstKeepsItsHandlers) {
  pf::test::EngineHarness engine;
  ASSERT_TRUE(engine.LoadText("Menu", kSceneWithSaveManager));
  SaveManager* first = SaveManager::instance.Get();
  ASSERT_NE(first, nullptr);

  engine.Log().Clear();
  ASSERT_TRUE(engine.LoadText("Again", kSceneWithSaveManager));
  // Gives the destruction of the second copy a frame to complete before the instances are counted.
  engine.Step();
  // The copy says nothing, hears nothing and is gone; its scene's other nodes stay.
  EXPECT_EQ(engine.Log().Messages(), (std::vector<std::string>{
                                         "[SaveManager] Scene unloaded: Menu, saving SaveVault",
                                         "[SaveManager] Scene loaded: Again",
                                     }));
  EXPECT_EQ(SaveManager::instance.Get(), first);
  const std::vector<SaveManager*> all = engine.GetWorld().FindAll<SaveManager>(true);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.front(), first);
  EXPECT_NE(engine.Find("Stage"), nullptr);
  // Looking the name up gives the survivor's node, so the copy's node is gone and not just its
  // component.
  EXPECT_EQ(&first->Node(), engine.Find("SaveManager"));

  engine.Log().Clear();
  ASSERT_TRUE(engine.LoadText("Next", kPlainScene));
  engine.Step();
  // Exactly one line proves two things: a copy still subscribed would make it 2, and a copy that
  // removed the first one's handlers on its way out would make it 0.
  EXPECT_EQ(CountOf(engine.Log(), "[SaveManager] Scene unloaded: Again, saving SaveVault"), 1);
  EXPECT_EQ(CountOf(engine.Log(), "[SaveManager] Scene loaded: Next"), 1);
}

TEST(SaveManagerInstance, SceneUnloadSavesAndSceneLoadDoesNot) {
  pf::test::EngineHarness engine;
  ASSERT_TRUE(engine.LoadText("Menu", kSceneWithSaveManager));
  // Installed after the first scene has loaded, so the count starts at zero and leaves out
  // anything saved during start-up.
  CountedVault vault;
  // Without a pending change the save on unload would have nothing to write and the count would
  // stay at 0.
  vault.MakeDirty();
  ASSERT_TRUE(engine.LoadText("Level", kPlainScene));
  EXPECT_EQ(vault.Stores(), 1) << "the unload saves";
  // Dirty again, so a save in any of the next three steps would raise the count to 2.
  vault.MakeDirty();
  engine.Step(3);
  EXPECT_EQ(vault.Stores(), 1) << "nothing saves on its own afterwards";
}

// ---------------------------------------------------------------------------------
// Application notifications: a save for pause, lost focus and quit, none for the reverse.

enum class AppEvent { Pause, Resume, FocusLost, FocusGained, Quit };

struct AppCase {
  const char* name;
  // Sent in this order, with one step after each.
  std::vector<AppEvent> events;
  // The total over all events, not per event.
  int stores;
  std::vector<std::string> lines;
};

class SaveManagerApplication : public ::testing::TestWithParam<AppCase> {};

TEST_P(SaveManagerApplication, SavesOncePerPauseLostFocusOrQuit) {
  const AppCase& c = GetParam();
  pf::test::EngineHarness engine;
  ASSERT_TRUE(engine.LoadText("Menu", kSceneWithSaveManager));
  // Lets start-up finish before the vault and the log capture are set up, so the expected lines
  // hold only the notifications.
  engine.Step();
  CountedVault vault;
  pf::LogCapture log;
  for (AppEvent e : c.events) {
    // Each notification finds unsaved changes, so any save it makes reaches the store.
    vault.MakeDirty();
    switch (e) {
      case AppEvent::Pause: engine.GetWorld().SetPaused(true); break;
      case AppEvent::Resume: engine.GetWorld().SetPaused(false); break;
      case AppEvent::FocusLost: engine.GetWorld().SetFocused(false); break;
      case AppEvent::FocusGained: engine.GetWorld().SetFocused(true); break;
      case AppEvent::Quit: engine.GetWorld().NotifyQuit(); break;
    }
    engine.Step();
  }
  // In "PausedAndUnfocused" the lost focus stores once and the pause a second time; the resume and
  // the regained focus leave their changes unsaved, so four events give 2 stores and two lines.
  EXPECT_EQ(vault.Stores(), c.stores);
  EXPECT_EQ(log.Messages(), c.lines);
}

constexpr const char* kPausedLine = "[SaveManager] Application paused, saving SaveVault";
constexpr const char* kLostFocusLine = "[SaveManager] Application lost focus, saving SaveVault";
constexpr const char* kQuitLine = "[SaveManager] Application quitting, saving SaveVault";

const AppCase kAppCases[] = {
    {"PauseThenResume", {AppEvent::Pause, AppEvent::Resume}, 1, {kPausedLine}},
    {"TwoPauses", {AppEvent::Pause, AppEvent::Resume, AppEvent::Pause, AppEvent::Resume}, 2, {kPausedLine, kPausedLine}},
    {"FocusLostThenGained", {AppEvent::FocusLost, AppEvent::FocusGained}, 1, {kLostFocusLine}},
    {"PausedAndUnfocused", {AppEvent::FocusLost, AppEvent::Pause, AppEvent::Resume, AppEvent::FocusGained}, 2,
     {kLostFocusLine, kPausedLine}},
    {"Quit", {AppEvent::Quit}, 1, {kQuitLine}},
};

INSTANTIATE_TEST_SUITE_P(Notifications, SaveManagerApplication, ::testing::ValuesIn(kAppCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The saves come from the instance's handlers and not from the vault or the world: with no
// SaveManager in the scene, a pause, a lost focus and a quit all leave the pending change
// unwritten.
TEST(SaveManagerApplication, WithoutAnInstanceNothingSaves) {
  pf::test::EngineHarness engine;
  ASSERT_TRUE(engine.LoadText("Level", kPlainScene));
  CountedVault vault;
  vault.MakeDirty();
  engine.GetWorld().SetPaused(true);
  engine.GetWorld().SetPaused(false);
  engine.GetWorld().SetFocused(false);
  engine.GetWorld().NotifyQuit();
  EXPECT_EQ(vault.Stores(), 0);
}

}  // namespace
}  // namespace game
