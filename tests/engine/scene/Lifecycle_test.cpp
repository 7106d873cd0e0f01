/*
 * Checks when a World calls the lifecycle methods of its behaviours, and how nodes are found,
 * ordered, paused and destroyed. Recorder behaviours append "tag:event" to one journal, and a test
 * compares that list after each step. Some events come at once, such as create and enable when a
 * behaviour is added to an active node; start, update and destroy come when Frame runs. The frames
 * are stepped by hand with a fixed delta, so the results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include "engine/scene/Time.hpp"
#include "engine/scene/World.hpp"
#include "support/Recorder.hpp"

namespace pf::test {
namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  // The journal is static and outlives the fixture, so events of an earlier test must be cleared.
  void SetUp() override { Recorder::Journal().clear(); }
  std::vector<std::string> Take() {
    // auto drops the reference and makes a copy, which is why the clear below does not empty the
    // result. Each check then sees just the events since the last Take.
    auto j = Recorder::Journal();
    Recorder::Journal().clear();
    return j;
  }
  Recorder* Add(SceneNode* node, const std::string& tag) {
    auto* r = node->AddBehaviour<Recorder>();
    // The tag is set after AddBehaviour returns. On an active node create and enable have already
    // been noted under the default tag "r"; on an inactive node they come later and carry the new
    // tag.
    r->tag = tag;
    return r;
  }
  World world;
};

using J = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveNodeRunsCreateEnableThenStartBeforeItsFirstUpdate) {
  SceneNode* node = world.CreateNode("n");
  node->AddBehaviour<Recorder>();
  EXPECT_EQ(Take(), (J{"r:create", "r:enable"}));
  world.Frame(1 / 60.f);
  world.Frame(1 / 60.f);
  EXPECT_EQ(Take(), (J{"r:start", "r:update", "r:update"}));
  node->SetActive(false);
  world.Destroy(node);
  // SetActive(false) notes disable at once. Destroy only schedules the removal, so destroy appears
  // after the next frame and disable is not repeated.
  EXPECT_EQ(Take(), (J{"r:disable"}));
  world.Frame(1 / 60.f);
  EXPECT_EQ(Take(), (J{"r:destroy"}));
}

TEST_F(LifecycleTest, NodeActivatedLaterIsCreatedOnlyWhenActivated) {
  SceneNode* parent = world.CreateNode("p");
  parent->SetActive(false);
  SceneNode* child = world.CreateNode("c", parent);
  Add(child, "c");
  world.Frame(1 / 60.f);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (J{"c:create", "c:enable"}));
  world.Frame(1 / 60.f);
  EXPECT_EQ(Take(), (J{"c:start", "c:update"}));
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (J{"c:disable", "c:enable"})) << "create and start run once only";
}

TEST_F(LifecycleTest, ExecutionOrderMinusOneRunsFirstThenCreationOrder) {
  Add(world.CreateNode("a"), "a");
  auto* early = world.CreateNode("e")->AddBehaviour<EarlyRecorder>();
  early->tag = "e";
  Add(world.CreateNode("b"), "b");
  world.Frame(1 / 60.f);
  // Throws away the events of the first frame, which include the starts, so the next frame shows
  // updates alone.
  Take();
  world.Frame(1 / 60.f);
  EXPECT_EQ(Take(), (J{"e:update", "a:update", "b:update"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredAndWeakReferencesEmptyAfterIt) {
  SceneNode* node = world.CreateNode("n");
  SceneNode* child = world.CreateNode("c", node);
  Ref<SceneNode> ref(node);
  Ref<Recorder> rec(Add(child, "c"));
  world.Destroy(node);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  EXPECT_TRUE(rec);
  world.Frame(1 / 60.f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(rec) << "children go with their parent";
  EXPECT_EQ(world.FindAll<Recorder>().size(), 0u);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsForGameTime) {
  Ref<SceneNode> ref(world.CreateNode("n"));
  world.Destroy(ref.Get(), 0.5f);
  // 29 frames of 1/60 s make about 0.483 s, short of the delay; the 30th reaches 0.5 s.
  for (int i = 0; i < 29; ++i) world.Frame(1 / 60.f);
  EXPECT_TRUE(ref);
  world.Frame(1 / 60.f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindAllSeesOnlyActiveNodesAndSubclasses) {
  Add(world.CreateNode("a"), "a");
  SceneNode* off = world.CreateNode("off");
  Add(off, "off");
  off->SetActive(false);
  world.CreateNode("e")->AddBehaviour<EarlyRecorder>();
  // Counts "a" and the EarlyRecorder on "e", which is found as a Recorder too. Passing true adds
  // the one on the inactive node.
  EXPECT_EQ(world.FindAll<Recorder>().size(), 2u);
  EXPECT_EQ(world.FindAll<Recorder>(true).size(), 3u);
  EXPECT_EQ(world.FindAll<EarlyRecorder>().size(), 1u);
  EXPECT_EQ(world.FindFirst<Recorder>()->tag, "a");
}

TEST_F(LifecycleTest, PersistentNodesSurviveSceneReplacement) {
  SceneNode* keep = world.CreateNode("keep");
  world.PersistAcrossScenes(keep);
  Ref<SceneNode> gone(world.CreateNode("gone"));
  world.ReplaceActiveScene(world.NewDetachedScene("Next", 1));
  // No frame has run in between, so replacing the scene destroys its nodes at once and not at the
  // end of a frame.
  EXPECT_FALSE(gone);
  EXPECT_EQ(world.FindPath("keep"), keep);
  EXPECT_EQ(world.ActiveScene().Name(), "Next");
}

TEST_F(LifecycleTest, SiblingIndexMovesWithinParent) {
  SceneNode* p = world.CreateNode("p");
  SceneNode* a = world.CreateNode("a", p);
  SceneNode* b = world.CreateNode("b", p);
  SceneNode* c = world.CreateNode("c", p);
  c->SetSiblingIndex(0);
  EXPECT_EQ(p->Child(0), c);
  EXPECT_EQ(a->SiblingIndex(), 1);
  EXPECT_EQ(b->SiblingIndex(), 2);
  // After the first move the order is c, a, b. An index past the end is clamped to the last place,
  // which gives c, b, a.
  a->SetSiblingIndex(99);
  EXPECT_EQ(a->SiblingIndex(), 2);
}

TEST_F(LifecycleTest, PauseAndFocusLossFreezeGameTimeWithoutAJump) {
  world.Frame(0.1f);
  const double before = world.GameTime();
  world.SetPaused(true);
  world.Frame(0.1f);
  world.SetPaused(false);
  world.SetFocused(false);
  // Five seconds pass without focus and must not be made up for later: the next frame adds
  // kMaxDelta at most.
  world.Frame(5.0f);
  world.SetFocused(true);
  EXPECT_DOUBLE_EQ(world.GameTime(), before);
  world.Frame(5.0f);
  EXPECT_NEAR(world.GameTime(), before + World::kMaxDelta, 1e-6) << "a long frame is clamped";
}

}  // namespace
}  // namespace pf::test
