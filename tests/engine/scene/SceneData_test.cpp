/*
 * Feeds JSON scene text to a SceneLoader and checks the world it builds, the errors it logs and
 * the events it raises. The fixture gives a test its own world, loader and log, but the journal
 * that Recorder components write to is static, so SetUp empties it first. Good scenes are checked
 * through Recorder fields and journal entries, bad ones through the logged errors and, in the
 * table of cases, a world left without roots.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/World.hpp"
#include "support/Recorder.hpp"

namespace pf::test {
namespace {

class SceneDataTest : public ::testing::Test {
 protected:
  void SetUp() override { Recorder::Journal().clear(); }
  // Declared before loader, which is built from it: members are initialised in this order.
  World world;
  SceneLoader loader{world, "/nonexistent"};
  LogCapture log;
};

TEST_F(SceneDataTest, FieldsReferencesTemplatesAndAuthoredCalls) {
  const std::string scene = R"({
    "templates": {"Tag": {"name": "Tag", "components": [{"type": "Recorder", "fields": {"tag": "copy"}}]}},
    "nodes": [
      {"name": "A", "id": "a", "components": [{"type": "Recorder", "fields": {
          "tag": "a", "counter": 7, "other": "@b",
          "onPoke": [{"target": "@b", "method": "PokeWith", "arg": 3}]}}]},
      {"name": "B", "id": "b", "components": [{"type": "Recorder", "fields": {"tag": "b"}}]},
      {"template": "Tag", "name": "Copy", "overrides": {"Recorder": {"counter": 2}}}
    ]})";
  // A points at @b before B appears in the list, so references have to work forwards.
  ASSERT_TRUE(loader.LoadSceneFromText("Data", scene)) << ::testing::PrintToString(log.Messages());
  Recorder* a = world.FindPath("A")->GetBehaviour<Recorder>();
  Recorder* b = world.FindPath("B")->GetBehaviour<Recorder>();
  EXPECT_EQ(a->counter, 7);
  EXPECT_EQ(a->other.Get(), &b->Node());
  EXPECT_EQ(world.FindPath("Copy")->GetBehaviour<Recorder>()->counter, 2);
  // Drops whatever the hooks wrote during loading, so that the comparison below sees the pokes
  // alone.
  Recorder::Journal().clear();
  a->onPoke.AddListener([] { Recorder::Journal().push_back("code"); });
  a->onPoke.Invoke();
  a->onPoke.RemoveAllListeners();
  a->onPoke.Invoke();
  // The first Invoke runs the authored PokeWith(3) on B and then the code listener; the second,
  // after the removal, runs the authored call alone.
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"b:poke 3", "code", "b:poke 3"}))
      << "removing all listeners keeps the scene-authored ones";
  EXPECT_EQ(a->onPoke.PersistentCount(), 1u);
}

struct BadScene {
  const char* name;
  // Goes between the brackets of the nodes array, so it may hold several nodes, as DuplicateId
  // does.
  const char* nodes;
  const char* expected;  // part of the error
};

class BadSceneTest : public SceneDataTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneTest, IsRejectedWithTheFileAndJsonPath) {
  const BadScene& c = GetParam();
  const std::string text = std::string(R"({"nodes": [)") + c.nodes + "]}";
  EXPECT_FALSE(loader.LoadSceneFromText("Broken", text));
  const auto errors = log.Messages(LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  // A substring match on the first error, so a case may leave out the leading scene name or the
  // path; UnknownField spells out the full form.
  EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
  EXPECT_TRUE(world.Roots().empty()) << "nothing of a bad scene is loaded";
}

// Indexes in the paths count from 0, so DuplicateId blames /nodes/1, the second node that uses the
// id.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(
        BadScene{"UnknownField", R"({"components": [{"type": "Recorder", "fields": {"nope": 1}}]})",
                 "Broken: /nodes/0/components/0/fields/nope: unknown field nope"},
        BadScene{"WrongType", R"({"components": [{"type": "Recorder", "fields": {"counter": "seven"}}]})",
                 "/nodes/0/components/0/fields/counter: expected an integer"},
        BadScene{"Dangling", R"({"components": [{"type": "Recorder", "fields": {"other": "@ghost"}}]})",
                 "/nodes/0/components/0/fields/other: dangling reference @ghost"},
        BadScene{"UnknownType", R"({"components": [{"type": "Nope"}]})", "/nodes/0/components/0: unknown type Nope"},
        BadScene{"UnknownKey", R"({"nmae": "x"})", "/nodes/0/nmae: unknown key nmae"},
        BadScene{"DuplicateId", R"({"id": "x"}, {"id": "x"})", "/nodes/1/id: duplicate id x"},
        BadScene{"BadMethod", R"({"id": "x", "components": [{"type": "Recorder", "fields": {"onPoke": [{"target": "@x", "method": "Nope"}]}}]})",
                 "has no method Nope"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneDataTest, OversizedAndDeeplyNestedFilesAreRejectedBeforeParsing) {
  // The brackets balance, so the text is well-formed JSON and a syntax error cannot be the cause
  // of the failure.
  std::string deep = R"({"nodes": [)";
  for (int i = 0; i < 200; ++i) deep += "[";
  for (int i = 0; i < 200; ++i) deep += "]";
  deep += "]}";
  EXPECT_FALSE(loader.LoadSceneFromText("Deep", deep));
  // The padding string alone is kMaxFileBytes long, so the JSON around it takes the text over that
  // size.
  std::string big = R"({"nodes": [], "pad": ")" + std::string(SceneLoader::kMaxFileBytes, 'x') + "\"}";
  EXPECT_FALSE(loader.LoadSceneFromText("Big", big));
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
}

TEST_F(SceneDataTest, UnknownSceneNamesAreErrorsAndLoadNothing) {
  // Menu is the single entry, so neither name below is listed and index 5 is past the end. Each
  // failed call adds one error, which makes three.
  loader.SetBuildList({"Menu"});
  EXPECT_FALSE(loader.LoadScene("../etc/passwd"));
  EXPECT_FALSE(loader.LoadScene("Missing"));
  EXPECT_FALSE(loader.LoadScene(5));
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 3u);
}

TEST_F(SceneDataTest, LoadingRaisesUnloadedThenLoadedAndCopiesTemplates) {
  std::vector<std::string> events;
  loader.sceneLoaded.Subscribe([&](const SceneInfo& s) { events.push_back("loaded " + s.name); });
  loader.sceneUnloaded.Subscribe([&](const SceneInfo& s) { events.push_back("unloaded " + s.name); });
  const std::string text = R"({"templates": {"T": {"name": "T", "components": [{"type": "Recorder", "fields": {"tag": "t"}}]}},
                               "nodes": [{"name": "Root", "components": [{"type": "Recorder", "fields": {"tag": "root", "prefab": "T"}}]}]})";
  ASSERT_TRUE(loader.LoadSceneFromText("One", text));
  ASSERT_TRUE(loader.LoadSceneFromText("Two", text));
  // The first load has nothing to unload. The second reports One as unloaded before it reports Two
  // as loaded.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded One", "unloaded One", "loaded Two"}));
  // Looked up after the second load, so the pointer belongs to scene Two.
  SceneNode* root = world.FindPath("Root");
  Recorder::Journal().clear();
  SceneNode* copy = loader.Instantiate(*root->GetBehaviour<Recorder>()->prefab, root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), root);
  // The t in "t:create" shows that the template's fields are filled in before OnCreate runs. There
  // is no start entry, as no frame has run since the copy was made.
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"t:create", "t:enable"}));
}

}  // namespace
}  // namespace pf::test
