/*
 * Loads one fixed scene of overlapping, see-through, disabled and nested nodes and checks which
 * node the pointer hits, which hooks run in which order, and which buttons react. SetUp builds the
 * scene and puts one click counter on three buttons. The tests then drive the pointer with the
 * fixture's MoveTo, Press and Release, each of which runs a frame, or with the scripted calls of
 * the pointer system. Probes on the nodes write to one static journal, and TakeJournal empties it
 * between steps.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/Button.hpp"
#include "support/PointerProbe.hpp"

namespace pf::test {
namespace {

// A rectangle by its lower-left corner and size in canvas units (= pixels, y up).
std::string Box(int x, int y, int w, int h) {
  // Zero anchors and pivot make the anchored position the offset from the parent's lower-left
  // corner, so a nested box is relative to its parent. The result is a bare rect member without
  // outer braces, ready to be spliced into Node.
  return R"("rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
         std::to_string(x) + ", " + std::to_string(y) + "], \"sizeDelta\": [" + std::to_string(w) + ", " +
         std::to_string(h) + "]}";
}
// A canvas point as a screen pixel.
Vec2 At(float x, float y) { return {x, static_cast<float>(UiTest::kHeight) - y}; }

// The arguments are pasted in unescaped: box must be a complete rect member, and components and
// children are comma-separated lists of JSON objects, either of which may be empty.
std::string Node(const std::string& name, const std::string& box, const std::string& components,
                 const std::string& children = "") {
  return R"({"name": ")" + name + R"(", )" + box + R"(, "components": [)" + components + R"(], "children": [)" +
         children + "]}";
}

const char* kImage = R"({"type": "UIImage"}, {"type": "PointerProbe"})";
// Drawn like kImage but not a raycast target, so its probe should stay silent.
const char* kGhost = R"({"type": "UIImage", "fields": {"raycastTarget": false}}, {"type": "PointerProbe"})";
const char* kButton = R"({"type": "UIImage"}, {"type": "Button"}, {"type": "PointerProbe"})";
// The button's own flag is off here; the Shut group in SetUp switches off a button from above
// instead.
const char* kLocked = R"({"type": "UIImage"}, {"type": "Button", "fields": {"interactable": false}}, {"type": "PointerProbe"})";

class PointerTest : public UiTest {
 protected:
  void SetUp() override {
    // The journal is static and still holds what the previous test wrote.
    PointerProbe::Journal().clear();
    // Later siblings lie over earlier ones. A covers x 100..300 and B 200..400, so they overlap on
    // 200..300, and Ghost lies over both from 250. Inner is placed relative to Shut and so covers
    // x 900..1000 on the canvas. Veil covers A and B completely, so they can be hit only because
    // its group Pass lets the pointer through.
    const std::string main = CanvasJson(
        Node("Back", Box(0, 0, 1280, 720), kImage) + "," + Node("A", Box(100, 100, 200, 200), kImage) + "," +
        Node("B", Box(200, 100, 200, 200), kImage) + "," + Node("Ghost", Box(250, 100, 100, 200), kGhost) + "," +
        Node("Btn", Box(500, 100, 100, 100), kButton,
             R"({"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 "components": [{"type": "TextLabel", "fields": {"text": "Go"}}]})") +
        "," + Node("Locked", Box(700, 100, 100, 100), kLocked) + "," +
        Node("Shut", Box(900, 100, 100, 100), R"({"type": "AlphaGroup", "fields": {"interactable": false}})",
             Node("Inner", Box(0, 0, 100, 100), kButton)) +
        "," +
        Node("Pass", Box(0, 0, 1280, 720), R"({"type": "AlphaGroup", "fields": {"blocksRaycasts": false}})",
             Node("Veil", Box(100, 100, 300, 200), kImage)) +
        "," + Node("Press", Box(100, 400, 100, 100), R"({"type": "UIImage"}, {"type": "PressProbe"})") + "," +
        Node("Under", Box(1100, 500, 100, 100), kImage));
    // Listed first, drawn last: its sorting order puts it over the main canvas.
    const std::string top = CanvasJson(Node("Over", Box(1100, 500, 100, 100), kImage), 5, "Top");
    ASSERT_TRUE(Load(top + "," + main));
    // The three buttons share one counter, so a count that stays at 1 proves the other two silent
    // as well.
    Get<Button>("C/Btn").onClick.AddListener([this] { ++clicks; });
    Get<Button>("C/Locked").onClick.AddListener([this] { ++clicks; });
    Get<Button>("C/Shut/Inner").onClick.AddListener([this] { ++clicks; });
    Step();
  }
  // Swapping with an empty vector also clears the journal, so each expectation sees just the
  // entries since the last call.
  std::vector<std::string> TakeJournal() {
    std::vector<std::string> j;
    j.swap(PointerProbe::Journal());
    return j;
  }
  using Journal = std::vector<std::string>;
  int clicks = 0;
};

// Each point is chosen so that at least one other node lies beneath or above the expected one,
// except the last, where Back alone is left.
TEST_F(PointerTest, TheTopMostRaycastTargetIsHit) {
  struct Case {
    const char* what;
    Vec2 at;
    const char* expected;
  };
  // The point (220, 150) lies in both A and B and must give B, the later one. At (300, 150) Ghost
  // is on top but is skipped, which gives B again.
  const Case cases[] = {
      {"one image", At(150, 150), "A"},
      {"later sibling over earlier", At(220, 150), "B"},
      {"a graphic that is no target is passed through", At(300, 150), "B"},
      {"a group that does not block lets the pointer through", At(120, 250), "A"},
      {"a label on a button", At(550, 150), "Label"},
      {"higher sorting order wins over scene order", At(1150, 550), "Over"},
      {"nothing else there", At(1000, 600), "Back"},
  };
  // A miss becomes an empty name, so it fails with the case's text instead of dereferencing null.
  for (const Case& c : cases) EXPECT_EQ(pointer.Raycast(c.at) ? pointer.Raycast(c.at)->Name() : "", c.expected) << c.what;
  // Under has the same rectangle on the main canvas and appears as soon as Over is inactive.
  Find("Top/Over").SetActive(false);
  EXPECT_EQ(pointer.Raycast(At(1150, 550))->Name(), "Under") << "inactive nodes are passed through";
}

TEST_F(PointerTest, EnterAndLeaveOnlyWhenTheNodeUnderThePointerChanges) {
  MoveTo(At(150, 150));
  EXPECT_EQ(TakeJournal(), (Journal{"A:enter"}));
  MoveTo(At(160, 170));
  EXPECT_EQ(TakeJournal(), Journal{}) << "moving inside the same node";
  MoveTo(At(220, 150));
  EXPECT_EQ(TakeJournal(), (Journal{"A:leave", "B:enter"}));
  Input::Current().PointerLeaveWindow();
  // Three frames show that the leave is reported once and not repeated while the pointer stays
  // away.
  Step(3);
  EXPECT_EQ(TakeJournal(), (Journal{"B:leave"}));
}

// The label fills the button and takes the hit itself, so the button's entries prove that hover
// hooks also go to ancestors of the node that was hit.
TEST_F(PointerTest, EnterAndLeaveReachTheAncestorsThatChange) {
  MoveTo(At(550, 150));  // the label inside the button
  EXPECT_EQ(TakeJournal(), (Journal{"Btn:enter"})) << "the label has no probe; its parent the button is entered";
  EXPECT_TRUE(Get<Button>("C/Btn").IsHovered());
  MoveTo(At(750, 150));
  // Locked is entered although it is not interactable: hovering does not depend on that flag.
  EXPECT_EQ(TakeJournal(), (Journal{"Btn:leave", "Locked:enter"}));
}

TEST_F(PointerTest, ClicksReachOnlyInteractableButtons) {
  MouseClick(At(550, 150));
  EXPECT_EQ(clicks, 1) << "a click on the label is the button's";
  MouseClick(At(750, 150));
  EXPECT_EQ(clicks, 1) << "a button that is not interactable";
  MouseClick(At(950, 150));
  EXPECT_EQ(clicks, 1) << "a button in a group that is not interactable";
  // IsInteractable takes the enclosing group into account, while Interactable returns the button's
  // own flag, which is still true.
  EXPECT_FALSE(Get<Button>("C/Shut/Inner").IsInteractable());
  EXPECT_TRUE(Get<Button>("C/Shut/Inner").Interactable());
  // A click needs press and release on the same button. Here the press lands on Btn and the
  // release on A.
  MoveTo(At(550, 150));
  Press(At(550, 150));
  MoveTo(At(150, 150));
  Release(At(150, 150));
  EXPECT_EQ(clicks, 1) << "released over something else";
}

TEST_F(PointerTest, PressesGoToTheNearestPressHandlerAndDragsFollowIt) {
  // Drops anything written so far, so that the sequence below starts empty.
  TakeJournal();
  MoveTo(At(150, 450));
  Press(At(150, 450));
  // Moves ten pixels but stays inside the node, so the release still counts as a click after the
  // drag.
  MoveTo(At(160, 450));
  Release(At(160, 450));
  EXPECT_EQ(TakeJournal(), (Journal{"Press:enter", "Press:down", "Press:drag", "Press:up", "Press:click"}));
  MouseClick(At(150, 150));
  // Entries for entering and leaving are expected here, so the check looks for presses alone.
  for (const std::string& e : TakeJournal()) EXPECT_EQ(e.find("down"), std::string::npos) << "A takes no presses: " << e;
}

// A touch has no hover before contact: the press brings the enter with it, and the leave comes
// last, after up and click.
TEST_F(PointerTest, ATouchEntersOnPressAndLeavesOnRelease) {
  Press(At(150, 450), true);
  EXPECT_EQ(TakeJournal(), (Journal{"Press:enter", "Press:down"}));
  Release(At(150, 450), true);
  EXPECT_EQ(TakeJournal(), (Journal{"Press:up", "Press:click", "Press:leave"}));
  EXPECT_EQ(pointer.Hovered(), nullptr);
  // TapAt runs the whole touch sequence by itself, with no Step in between, and its press on the
  // label goes up to the button.
  EXPECT_TRUE(pointer.TapAt(At(550, 150)));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(TakeJournal(), (Journal{"Btn:enter", "Btn:down", "Btn:up", "Btn:click", "Btn:leave"}));
}

// ClickNode reports whether the click was delivered, not whether the button acted on it. It gives
// false for a node without a press handler, one the pointer passes through and an inactive one.
TEST_F(PointerTest, ScriptedCallsActAsThePointerWould) {
  EXPECT_TRUE(pointer.ClickNode(Find("C/Btn/Label")));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(pointer.ClickNode(Find("C/Locked"))) << "delivered, and the button refuses it";
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(pointer.ClickNode(Find("C/A"))) << "nothing there takes presses";
  EXPECT_FALSE(pointer.ClickNode(Find("C/Pass/Veil"))) << "the pointer passes through that group";
  Find("C/Btn").SetActive(false);
  EXPECT_FALSE(pointer.ClickNode(Find("C/Btn")));
  // Discards the entries of the clicks above.
  TakeJournal();

  EXPECT_TRUE(pointer.EnterNode(Find("C/A")));
  Step(2);  // the real pointer is away and leaves the scripted hover alone
  // Entering B first leaves A, which is why A:leave stands before B:enter in the journal.
  EXPECT_TRUE(pointer.EnterNode(Find("C/B")));
  EXPECT_TRUE(pointer.LeaveNode(Find("C/B")));
  EXPECT_EQ(TakeJournal(), (Journal{"A:enter", "A:leave", "B:enter", "B:leave"}));
}

}  // namespace
}  // namespace pf::test
