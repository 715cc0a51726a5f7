// Timed routines: their waits on scaled time, real time and frames, and time scale 0.

#include <string>

#include "platform/engine/WorldFixture.h"

namespace engine {
namespace {

using RoutineTest = WorldTest;

// Four routines and one delayed call start at the same frozen moment, so whatever differs between
// their counts comes from the kind of wait alone. The routines given -1 note again after each
// wait, which is why they are counted per frame rather than once.
TEST_F(RoutineTest, AtTimeScaleZeroScaledWaitsAndCallsStandStillWhileRealWaitsAndFramesGoOn) {
  SceneObject& obj = Make("Obj");
  Recorder& rec = Rec(obj);
  // The zero expected for OnFixedStep below proves something only when the recorder is noting
  // fixed steps.
  rec.noteFixedSteps = true;
  Frames(1);
  world.SetTimeScale(0.0f);
  // Compared with exact equality later: at scale 0 the clock must not move even by a rounding
  // error.
  const double frozen = world.Time().time;
  rec.StartRoutine(NoteAfter(rec, WaitFor::ScaledSeconds, 0.5f, "scaled"));
  rec.StartRoutine(NoteAfter(rec, WaitFor::RealSeconds, 0.5f, "real"));
  rec.StartRoutine(NoteAfter(rec, WaitFor::NextFrame, 0.0f, "next", -1));
  rec.StartRoutine(NoteAfter(rec, WaitFor::EndOfFrame, 0.0f, "end", -1));
  rec.CallAfter("Ping", 0.5f);
  // Empties the log, so the counts below cover the run and not the setup.
  Take();

  // At 60 frames per second this is 120 frames, the number expected of the per-frame notes. The
  // real wait of 0.5 s ends about a quarter of the way in and notes once.
  RunSeconds(2.0f);
  const HookLog paused = Take();
  EXPECT_EQ(Count(paused, "Obj.scaled"), 0);
  EXPECT_EQ(Count(paused, "Obj.Ping"), 0);
  EXPECT_EQ(Count(paused, "Obj.OnFixedStep"), 0);
  EXPECT_EQ(Count(paused, "Obj.real"), 1);
  EXPECT_EQ(Count(paused, "Obj.next"), 120);
  EXPECT_EQ(Count(paused, "Obj.end"), 120);
  EXPECT_EQ(Count(paused, "Obj.OnFrame"), 120);
  EXPECT_EQ(world.Time().time, frozen);
  EXPECT_TRUE(rec.HasPendingCall("Ping"));

  // The half second still owed is counted from when time was stopped.
  world.SetTimeScale(1.0f);
  // 0.45 s is still short of the 0.5 s owed, and the next 0.1 s makes 0.55 s. The margin of 0.05 s
  // on either side keeps frame rounding from deciding the result.
  RunSeconds(0.45f);
  EXPECT_EQ(Count(Take(), "Obj.scaled"), 0);
  RunSeconds(0.1f);
  const HookLog resumed = Take();
  EXPECT_EQ(Count(resumed, "Obj.scaled"), 1);
  EXPECT_EQ(Count(resumed, "Obj.Ping"), 1);
}

// The app in the background: real time passes, nothing runs; a real wait that ran out meanwhile
// ends on the next frame, a scaled one still owes all of its time.
TEST_F(RoutineTest, RealTimePassedInTheBackgroundRunsNothingAndEndsRealWaitsOnTheNextFrame) {
  SceneObject& obj = Make("Obj");
  Recorder& rec = Rec(obj);
  rec.noteFixedSteps = true;
  Frames(1);
  rec.StartRoutine(NoteAfter(rec, WaitFor::ScaledSeconds, 0.5f, "scaled"));
  rec.StartRoutine(NoteAfter(rec, WaitFor::RealSeconds, 0.5f, "real"));
  rec.CallAfter("Ping", 0.5f);
  Take();
  // A copy, because the world's own clock moves on while the test needs the old values.
  const Clock before = world.Time();

  // 120 steps of 1/60 s make 2 s, well past the real wait of 0.5 s, without a single frame being
  // run.
  for (int i = 0; i < 120; ++i) world.PassRealTime(1.0f / 60.0f);
  // A negative step has to be ignored: if it counted, real time below would be 1 s ahead instead
  // of 2.
  world.PassRealTime(-1.0f);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(world.Time().time, before.time);
  EXPECT_EQ(world.Time().fixedTime, before.fixedTime);
  EXPECT_EQ(world.Time().frame, before.frame);
  // A tolerance, since 120 rounded float steps do not add up to exactly 2.
  EXPECT_NEAR(world.Time().realTime, before.realTime + 2.0, 1e-4);

  // The two seconds that passed must not be made up for in scaled time. This frame adds 1/60 s, so
  // the scaled wait and the call stay far from their 0.5 s.
  Frames(1);
  const HookLog resumed = Take();
  EXPECT_EQ(Count(resumed, "Obj.real"), 1);
  EXPECT_EQ(Count(resumed, "Obj.scaled"), 0);
  EXPECT_EQ(Count(resumed, "Obj.Ping"), 0);
  EXPECT_NEAR(world.Time().time, before.time + 1.0 / 60.0, 1e-4) << "no catching up";
}

// Four calls give two lines. The second 0 changes nothing, and -2 is held at 0, which is no change
// either; then 0.5 is a real change and is written.
TEST_F(RoutineTest, TimeScaleIsWrittenToTheTranscriptAndNeverNegative) {
  std::vector<std::string> lines;
  world.GetTranscript().SetSink([&](std::string_view kind, std::string_view text) {
    // Both views are copied into a string, so the lines do not depend on the sink's arguments
    // after the call.
    lines.push_back(std::string(kind) + " " + std::string(text));
  });
  world.SetTimeScale(0.0f);
  world.SetTimeScale(0.0f);
  world.SetTimeScale(-2.0f);
  world.SetTimeScale(0.5f);
  EXPECT_EQ(lines, (std::vector<std::string>{"timescale 0", "timescale 0.5"}));
  EXPECT_EQ(world.Time().timeScale, 0.5f);
}

TEST_F(RoutineTest, ScaledAndRealWaitsEndOnTheFrameTheirTimeIsReached) {
  struct Case {
    WaitFor wait;
    float timeScale;
    int framesBefore;  // frames that pass without the routine going on
  };
  // 0.51 s is reached on frame 31 at 60 frames per second; at half speed, on frame 62.
  for (const Case c :
       {Case{WaitFor::ScaledSeconds, 1.0f, 30}, Case{WaitFor::ScaledSeconds, 0.5f, 61},
        Case{WaitFor::RealSeconds, 1.0f, 30}, Case{WaitFor::RealSeconds, 0.5f, 30},
        Case{WaitFor::RealSeconds, 0.0f, 30}}) {
    // Names the case in a failure message, as all cases share the same expectations.
    SCOPED_TRACE(testing::Message()
                 << "wait " << static_cast<int>(c.wait) << " at time scale " << c.timeScale);
    SceneObject& obj = Make("Obj");
    Recorder& rec = Rec(obj);
    world.SetTimeScale(c.timeScale);
    // 0.51 s and not 0.5 s, which would fall exactly on frame 30, where rounding could tip the end
    // to either side. 0.51 s is 30.6 frames, or 61.2 at half speed, clearly between two frames.
    rec.StartRoutine(NoteAfter(rec, c.wait, 0.51f, "done"));
    Frames(c.framesBefore);
    // This log covers all of framesBefore, so a wait ending early on any of those frames fails
    // here. The next line runs one more frame and looks at that one alone.
    EXPECT_EQ(Count(Take(), "Obj.done"), 0);
    EXPECT_EQ(Count(Frame(), "Obj.done"), 1);
    // The next case makes another object named Obj, whose notes read the same. This one has to be
    // gone and its log emptied, or its leftovers would be counted there.
    world.Destroy(obj);
    Frames(1);
    Take();
  }
}

// Started inside a per-frame hook: where does the routine go on?
TEST_F(RoutineTest, ShortestWaitsResumeInTheRightFrame) {
  struct Case {
    WaitFor wait;
    float timeScale;
    // True if the routine goes on in the very frame whose OnFrame started it, false if it goes on
    // in the following one.
    bool sameFrame;
  };
  for (const Case c :
       {Case{WaitFor::NextFrame, 1.0f, false}, Case{WaitFor::EndOfFrame, 1.0f, true},
        Case{WaitFor::ScaledSeconds, 1.0f, false}, Case{WaitFor::ScaledSeconds, 0.0f, false},
        Case{WaitFor::RealSeconds, 1.0f, false}}) {
    SCOPED_TRACE(testing::Message()
                 << "wait " << static_cast<int>(c.wait) << " at time scale " << c.timeScale);
    world.SetTimeScale(c.timeScale);
    SceneObject& obj = Make("Obj");
    Frames(1);
    // OnFrame comes again in the second frame. Without this flag another routine would start there
    // and spoil the second count.
    bool started = false;
    // The lambda holds references to started and c, which live for one round of the loop. The
    // object is destroyed within the same round, before they go.
    Rec(obj).onHook = [&](Recorder& self, std::string_view hook) {
      if (hook != "OnFrame" || started) return;
      started = true;
      // Every wait is given 0 seconds, so the timed ones have run out as soon as they begin. They
      // still go on a frame later, even at scale 0, where scaled time stands still.
      self.StartRoutine(NoteAfter(self, c.wait, 0.0f, "resumed"));
    };
    Take();

    const HookLog first = Frame();
    EXPECT_EQ(Count(first, "Obj.resumed"), c.sameFrame ? 1 : 0);
    if (c.sameFrame) {
      EXPECT_GT(IndexOf(first, "Obj.resumed"), IndexOf(first, "Obj.OnAfterFrame"));
    }
    // Together with the first count this shows that the routine resumes once in all: in the first
    // frame or in the second, not in both.
    EXPECT_EQ(Count(Frame(), "Obj.resumed"), c.sameFrame ? 0 : 1);
    world.Destroy(obj);
    Frames(1);
    Take();
  }
}

// Each end-of-frame wait begins while the frame's end is being handled. It has to be left for the
// next frame; taken up at once, the loop would note more than once per frame.
TEST_F(RoutineTest, EndOfFrameWaitInALoopRunsOncePerFrame) {
  SceneObject& obj = Make("Obj");
  Rec(obj).StartRoutine(NoteAfter(Rec(obj), WaitFor::EndOfFrame, 0.0f, "end", -1));
  for (int frame = 0; frame < 3; ++frame) {
    const HookLog lines = Frame();
    EXPECT_EQ(Count(lines, "Obj.end"), 1);
    // The note comes after every hook of the frame.
    EXPECT_EQ(lines.back(), "Obj.end");
  }
}

TEST_F(RoutineTest, RoutineRunsToItsFirstWaitAtOnceAndIsDroppedWhenItEnds) {
  SceneObject& obj = Make("Obj");
  Recorder& rec = Rec(obj);
  Take();
  // The recorder is passed as an argument and not captured. A coroutine keeps its parameters in
  // its own frame, while captures would vanish with this temporary lambda before the routine
  // resumes.
  rec.StartRoutine([](Recorder& self) -> Routine {
    self.Note("started");
    co_await NextFrame();
    self.Note("finished");
  }(rec));
  // No frame has run yet, so the first note must come from within StartRoutine itself.
  EXPECT_EQ(Take(), HookLog{"Obj.started"});
  EXPECT_EQ(world.GetScheduler().RoutineCount(), 1u);

  EXPECT_TRUE(Has(Frame(), "Obj.finished"));
  EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
}

// Both routines note the same word at the same pace, so only the object's name in front tells
// whose routine was ended.
TEST_F(RoutineTest, StopRoutinesEndsOnlyThatBehavioursRoutines) {
  SceneObject& a = Make("A");
  SceneObject& b = Make("B");
  Rec(a).StartRoutine(NoteAfter(Rec(a), WaitFor::NextFrame, 0.0f, "tick", -1));
  Rec(b).StartRoutine(NoteAfter(Rec(b), WaitFor::NextFrame, 0.0f, "tick", -1));
  Frames(1);
  Take();

  Rec(a).StopRoutines();
  const HookLog lines = Frame();
  EXPECT_FALSE(Has(lines, "A.tick"));
  EXPECT_TRUE(Has(lines, "B.tick"));
}

TEST_F(RoutineTest, RoutineCannotStartOnAnInactiveObject) {
  SceneObject& obj = Make("Obj");
  obj.SetActive(false);
  // Refused with one error that names the object, and the scheduler holds nothing afterwards.
  Rec(obj).StartRoutine(NoteAfter(Rec(obj), WaitFor::NextFrame, 0.0f, "tick", -1));
  EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);

  const std::vector<std::string> lines = TakeErrors();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("'Obj'"), std::string::npos) << lines[0];
  // Activating the object later must not bring the refused routine back.
  obj.SetActive(true);
  Frames(2);
  EXPECT_FALSE(Has(Take(), "Obj.tick"));
}

TEST_F(RoutineTest, DestroyEndsTheRoutinesOfTheObject) {
  SceneObject& obj = Make("Obj");
  Rec(obj).StartRoutine(NoteAfter(Rec(obj), WaitFor::NextFrame, 0.0f, "tick", -1));
  Frames(1);
  world.Destroy(obj);
  // The count is read after a full frame, by which time the destroyed object's routines have to be
  // gone.
  Frames(1);
  EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
  Take();
  Frames(2);
  // The log is compared whole, so this also rules out further hooks from the object, not just
  // ticks.
  EXPECT_EQ(Take(), HookLog{});
}

}  // namespace
}  // namespace engine
