// The order of the phases inside one frame, and the fixed steps.

#include <string>
#include <utility>

#include "platform/engine/WorldFixture.h"

namespace engine {
namespace {

using FrameOrderTest = WorldTest;

// Checks the order of work inside a frame and how frame time becomes fixed steps, game time and
// real time. Systems, hooks, delayed calls and routines write to one log, so a single list shows
// their order. Destroyed objects go at the end of the frame, before a scene change asked for in
// that frame. Unused time is carried from frame to frame, so a test must count the frames stepped
// before it measures.
TEST_F(FrameOrderTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  for (const auto& [phase, name] : {std::pair{World::Phase::FrameBegin, "FrameBegin"},
                                    {World::Phase::FixedStep, "FixedStep"},
                                    {World::Phase::Frame, "Frame"},
                                    {World::Phase::Animation, "Animation"},
                                    {World::Phase::Draw, "Draw"}}) {
    // The lambda outlives the loop, so it keeps its own copy of the name.
    world.AddSystem(phase,
                    [this, system = std::string(name)] { log.push_back("system " + system); });
  }
  SceneObject& old = Make("Old");
  Rec(old).noteFixedSteps = true;
  // This frame leaves 1/60 s unused. The next brings it to about 0.033 s, enough for one step of
  // 0.02 s but not for two.
  Frames(1);  // Old has had its first frame; the next frame holds one fixed step
  Make("New");
  SceneObject& doomed = Make("Doomed");
  Recorder& rec = Rec(old);
  rec.CallAfter("Ping", 0.0f);
  rec.StartRoutine(NoteAfter(rec, WaitFor::NextFrame, 0.0f, "routine"));
  rec.StartRoutine(NoteAfter(rec, WaitFor::EndOfFrame, 0.0f, "endOfFrame"));
  // Asked for before the frame, yet Doomed still runs the whole frame, its first-frame hook
  // included, and is taken down after the end-of-frame routines.
  world.Destroy(doomed);
  Take();

  // Only Old has noteFixedSteps set, so the other two log no fixed step.
  EXPECT_EQ(Frame(),
            (HookLog{"system FrameBegin", "Old.OnFixedStep", "system FixedStep", "New.OnFirstFrame",
                     "Doomed.OnFirstFrame", "Old.OnFrame", "New.OnFrame", "Doomed.OnFrame",
                     "system Frame", "Old.Ping", "Old.routine", "system Animation",
                     "Old.OnAfterFrame", "New.OnAfterFrame", "Doomed.OnAfterFrame", "system Draw",
                     "Old.endOfFrame", "Doomed.OnDisabled", "Doomed.OnDestroy"}));
}

TEST_F(FrameOrderTest, ADestroyInAFrameComesBeforeTheSceneChangeOfThatFrame) {
  scenes.Add("Next", [](World&) {});
  SceneObject& kept = Make("Kept");
  // Kept would survive the scene change, so its OnDestroy can only come from the Destroy call.
  world.KeepAcrossLoads(kept);
  Frames(1);
  Take();

  world.Destroy(kept);
  world.LoadScene("Next");
  const HookLog lines = Frame();
  ASSERT_TRUE(Has(lines, "Kept.OnDestroy"));
  ASSERT_TRUE(Has(lines, "build Next"));
  EXPECT_LT(IndexOf(lines, "Kept.OnDestroy"), IndexOf(lines, "build Next"));
}

// Fixed steps are 1/50 s of scaled time each, however the frames fall.
TEST_F(FrameOrderTest, FixedStepsRunFiftyTimesPerSecondOfScaledTime) {
  struct Case {
    float timeScale;
    int steps;  // in one second of real time at 60 frames per second
  };
  for (const Case c : {Case{1.0f, 50}, Case{0.5f, 25}, Case{2.0f, 100}, Case{0.0f, 0}}) {
    SCOPED_TRACE(c.timeScale);
    HookLog lines;
    // A new world for each case, so no unused time or time scale carries over.
    World w(registry);
    w.Provide<HookLog>(&lines);
    int steps = 0;
    w.AddSystem(World::Phase::FixedStep, [&steps] { ++steps; });
    w.CreateObject("Obj").Add<Recorder>().noteFixedSteps = true;
    w.Step(kFrame);  // first frame: no fixed step yet (1/60 s < 1/50 s)
    EXPECT_EQ(steps, 0);

    // The first frame's 1/60 s is still unused. At scale 1 the sum is 61/60 s, or 50.8 steps,
    // giving 50; at 0.5 it is 25.8 and at 2 it is 100.8. At scale 0 it stays below one step. These
    // sums also lie well away from whole steps, so rounding cannot change the count.
    w.SetTimeScale(c.timeScale);
    for (int i = 0; i < 60; ++i) w.Step(kFrame);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(Count(lines, "Obj.OnFixedStep"), c.steps);
    // One frame before the loop and 60 in it; OnFrame runs at time scale 0 too.
    EXPECT_EQ(Count(lines, "Obj.OnFrame"), 61);
  }
}

TEST_F(FrameOrderTest, FixedStepSeesTheFixedDeltaAndTheFrameSeesItsOwn) {
  SceneObject& obj = Make("Obj");
  Frames(1);
  float fixedDelta = 0.0f;
  float frameDelta = 0.0f;
  Rec(obj).noteFixedSteps = true;
  Rec(obj).onHook = [&](Recorder&, std::string_view hook) {
    if (hook == "OnFixedStep") fixedDelta = world.Time().delta;
    if (hook == "OnFrame") frameDelta = world.Time().delta;
  };
  world.SetTimeScale(0.5f);
  // The frame's own delta is 0.1 s times the scale of 0.5, so 0.05 s, while a fixed step reads the
  // unscaled fixed delta.
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(fixedDelta, Clock::kFixedDelta);
  EXPECT_FLOAT_EQ(frameDelta, 0.05f);
}

TEST_F(FrameOrderTest, AHitchIsClippedForGameTimeButNotForRealTime) {
  Frames(1);
  const double time = world.Time().time;
  const double realTime = world.Time().realTime;

  world.Step(2.0f);
  EXPECT_NEAR(world.Time().time - time, Clock::kMaxRealDelta, 1e-6);
  EXPECT_NEAR(world.Time().realTime - realTime, 2.0, 1e-6);
  // realDelta is clipped like game time; only the running realTime takes the full 2 s.
  EXPECT_FLOAT_EQ(world.Time().realDelta, Clock::kMaxRealDelta);
}

}  // namespace
}  // namespace engine
