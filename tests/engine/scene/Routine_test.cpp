/*
 * Checks in which frame a routine resumes after each kind of wait, and what stops it. Runner notes
 * the frame number when a routine passes a point, so a text such as "end@31" gives both the event
 * and its time. StartRoutine runs the body up to its first wait at once; from there World::Frame
 * resumes it. The last test sends routines, behaviours and a FrameSystem to one journal to fix the
 * order of the steps within a frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/Time.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/World.hpp"
#include "support/Recorder.hpp"

namespace pf::test {

using J = std::vector<std::string>;

// Starts routines on demand and notes where they are.
class Runner : public Behaviour {
  PF_BEHAVIOUR(Runner, Behaviour)
 public:
  std::vector<std::string> notes;
  // Points to the runner's own notes unless a test redirects it, as the frame order test does to
  // mix these notes with the Recorder events.
  std::vector<std::string>* sink = &notes;
  Routine WaitHalfSecond() {
    sink->push_back("begin@" + std::to_string(Time::FrameCount()));
    co_await WaitSeconds(0.5f);
    sink->push_back("end@" + std::to_string(Time::FrameCount()));
  }
  Routine Frames(int n) {
    // Waits n times, so the note comes in the nth frame after the start; with n = 0 it would come
    // at once.
    for (int i = 0; i < n; ++i) co_await NextFrame();
    sink->push_back("frames done@" + std::to_string(Time::FrameCount()));
  }
  Routine AtEndOfFrame() {
    co_await EndOfFrame();
    sink->push_back("eof@" + std::to_string(Time::FrameCount()));
  }
  Routine Waiter(RoutineHandle other) {
    co_await WaitFor(other);
    sink->push_back("other done@" + std::to_string(Time::FrameCount()));
  }
  Routine StopsItself() {
    sink->push_back("a");
    co_await NextFrame();
    // Stopping does not cut off the running body: "b" is still noted, and the routine ends at its
    // next wait, so it does not resume after it.
    StopAllRoutines();
    sink->push_back("b");
    co_await NextFrame();
    sink->push_back("never");
  }
};

PF_DEFINE_BEHAVIOUR(Runner) {}

namespace {

class RoutineTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1 / 60.f);
  }
  World world;
  // Needs world to be declared first, since members are initialised in the order of their
  // declaration.
  Runner* runner = world.CreateNode("n")->AddBehaviour<Runner>();
};

TEST_F(RoutineTest, HalfSecondWaitResumesInTheFrameWhereHalfASecondHasPassed) {
  Frames(1);
  runner->StartRoutine(runner->WaitHalfSecond());
  EXPECT_EQ(runner->notes, (J{"begin@1"})) << "the body runs at once up to its first wait";
  // The routine began in frame 1. After 29 more frames about 0.483 s have passed; the 30th reaches
  // half a second, and that is frame 31.
  Frames(29);
  EXPECT_EQ(runner->notes.size(), 1u);
  Frames(1);
  EXPECT_EQ(runner->notes, (J{"begin@1", "end@31"}));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameAndWaitingForAnother) {
  RoutineHandle frames = runner->StartRoutine(runner->Frames(3));
  runner->StartRoutine(runner->Waiter(frames));
  runner->StartRoutine(runner->AtEndOfFrame());
  Frames(1);
  EXPECT_EQ(runner->notes, (J{"eof@1"}));
  Frames(3);
  // The waiter resumes in the same frame in which the other routine ends, not one later.
  EXPECT_EQ(runner->notes, (J{"eof@1", "frames done@3", "other done@3"}));
}

TEST_F(RoutineTest, RoutinesStopWhenTheNodeIsDeactivatedOrDestroyed) {
  runner->StartRoutine(runner->Frames(2));
  runner->Node().SetActive(false);
  Frames(5);
  EXPECT_TRUE(runner->notes.empty());
  // Deactivating the node removes the routine for good, so making the node active again does not
  // continue it.
  EXPECT_EQ(world.Routines().Count(), 0u);
  EXPECT_FALSE(runner->StartRoutine(runner->Frames(1))) << "an inactive node starts no routine";
  runner->Node().SetActive(true);
  runner->StartRoutine(runner->Frames(5));
  world.Destroy(&runner->Node());
  Frames(1);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppingByHandleAndFromInsideIsSafe) {
  RoutineHandle h = runner->StartRoutine(runner->Frames(3));
  runner->StopRoutine(h);
  runner->StartRoutine(runner->StopsItself());
  Frames(4);
  EXPECT_EQ(runner->notes, (J{"a", "b"}));
}

TEST(FrameOrderTest, StepsRunInTheEngineOrder) {
  World world;
  J& journal = Recorder::Journal();
  struct System : FrameSystem {
    J* order;
    void OnInputPhase() override { order->push_back("input"); }
    void OnTweenPhase(float) override { order->push_back("tweens"); }
    void OnDrawPhase() override { order->push_back("draw"); }
    void OnFrameEnd() override { order->push_back("frame end"); }
  } system;
  system.order = &journal;
  auto* rec = world.CreateNode("n")->AddBehaviour<Recorder>();
  Runner* runner = world.CreateNode("r")->AddBehaviour<Runner>();
  runner->sink = &journal;
  // Uses up the start and first update of "r" before the system is added, so the frame under test
  // shows start for "late" alone.
  world.Frame(1 / 60.f);
  world.AddSystem(&system);
  runner->StartRoutine(runner->Frames(1));
  runner->StartRoutine(runner->AtEndOfFrame());
  world.Destroy(&rec->Node());
  SceneNode* late = world.CreateNode("late");
  late->AddBehaviour<Recorder>()->tag = "late";
  journal.clear();
  world.Frame(1 / 60.f);
  // The node of "r" is marked for destruction but still updates in this frame. It is removed after
  // the end-of-frame routines and before OnFrameEnd.
  EXPECT_EQ(journal, (J{"input", "late:start", "r:update", "late:update", "frames done@2", "tweens", "draw", "eof@2",
                        "r:disable", "r:destroy", "frame end"}));
  // system is declared after world and so is destroyed first; without this the world would be left
  // with a pointer to a dead object.
  world.RemoveSystem(&system);
}

}  // namespace
}  // namespace pf::test
