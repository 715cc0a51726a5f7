// Delayed calls of bound methods by name, once or repeating, and what ends them.

#include <string>

#include "platform/engine/WorldFixture.h"

namespace engine {
namespace {

using DelayedCallTest = WorldTest;

// Checks that a behaviour can book one of its bound methods by name, once with CallAfter or again
// and again with CallRepeating, and that the booking ends when it has run, is cancelled, or loses
// its behaviour. HasPendingCall shows what is booked, and the log shows what ran. Delayed calls
// run between OnFrame and OnAfterFrame. Time moves by frames of 1/60 s, so a call runs on the
// first frame that reaches its time.
TEST_F(DelayedCallTest, CallAfterRunsOnceOnTheFrameItsTimeIsReached) {
  SceneObject& obj = Make("Obj");
  Recorder& rec = Rec(obj);
  rec.CallAfter("Ping", 0.51f);  // reached on frame 31
  EXPECT_TRUE(rec.HasPendingCall("Ping"));
  EXPECT_FALSE(rec.HasPendingCall("Pong"));
  Take();

  // Frame 30 ends at 0.5 s and frame 31 at about 0.517 s, so 0.51 s is first reached on frame 31.
  Frames(30);
  EXPECT_FALSE(Has(Take(), "Obj.Ping"));
  EXPECT_TRUE(Has(Frame(), "Obj.Ping"));
  EXPECT_FALSE(rec.HasPendingCall("Ping"));
  RunSeconds(1.0f);
  EXPECT_FALSE(Has(Take(), "Obj.Ping"));
}

TEST_F(DelayedCallTest, CallRepeatingKeepsItsIntervalUntilCancelled) {
  SceneObject& obj = Make("Obj");
  Recorder& rec = Rec(obj);
  rec.CallRepeating("Ping", 0.105f, 0.25f);  // at 0.105, 0.355, 0.605, 0.855, 1.105 ...
  Take();

  RunSeconds(1.0f);
  EXPECT_EQ(Count(Take(), "Obj.Ping"), 4);
  EXPECT_TRUE(rec.HasPendingCall("Ping"));
  RunSeconds(1.0f);
  // The second second holds 1.105, 1.355, 1.605 and 1.855. Each due time lies 0.3 of a frame past
  // a frame's end, so rounding cannot push a call into another second.
  EXPECT_EQ(Count(Take(), "Obj.Ping"), 4);

  rec.CancelCalls("Ping");
  EXPECT_FALSE(rec.HasPendingCall("Ping"));
  RunSeconds(1.0f);
  EXPECT_EQ(Count(Take(), "Obj.Ping"), 0);
}

TEST_F(DelayedCallTest, CancelCallsCancelsOnlyThatMethodOfThatBehaviour) {
  SceneObject& a = Make("A");
  SceneObject& b = Make("B");
  Rec(a).CallAfter("Ping", 0.2f);
  // The same method may be booked twice; one CancelCalls must remove both bookings.
  Rec(a).CallAfter("Ping", 0.3f);
  Rec(a).CallAfter("Pong", 0.2f);
  Rec(b).CallAfter("Ping", 0.2f);

  Rec(a).CancelCalls("Ping");
  EXPECT_FALSE(Rec(a).HasPendingCall("Ping"));
  EXPECT_TRUE(Rec(a).HasPendingCall("Pong"));
  EXPECT_TRUE(Rec(b).HasPendingCall("Ping"));
  Take();

  RunSeconds(0.5f);
  const HookLog lines = Take();
  EXPECT_EQ(Count(lines, "A.Ping"), 0);
  EXPECT_EQ(Count(lines, "A.Pong"), 1);
  EXPECT_EQ(Count(lines, "B.Ping"), 1);
}

TEST_F(DelayedCallTest, CallsDueInTheSameFrameRunEarliestFirst) {
  SceneObject& obj = Make("Obj");
  Recorder& rec = Rec(obj);
  // Both calls fall due within the first frame of about 0.0167 s. The later one is booked first,
  // so booking order would give Pong before Ping.
  rec.CallAfter("Pong", 0.011f);
  rec.CallAfter("Ping", 0.010f);
  Take();
  EXPECT_EQ(Frame(), (HookLog{"Obj.OnFirstFrame", "Obj.OnFrame", "Obj.Ping", "Obj.Pong",
                              "Obj.OnAfterFrame"}));
}

TEST_F(DelayedCallTest, UnknownMethodNameIsAnErrorLineAndNothingIsBooked) {
  SceneObject& obj = Make("Obj");
  Recorder& rec = Rec(obj);
  // Each refused booking writes its own error line, so the two calls give two lines.
  rec.CallAfter("Jump", 0.1f);
  rec.CallRepeating("Jump", 0.1f, 0.1f);
  EXPECT_FALSE(rec.HasPendingCall("Jump"));

  const std::vector<std::string> lines = TakeErrors();
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) {
    EXPECT_NE(line.find("'Jump'"), std::string::npos) << line;
    EXPECT_NE(line.find("Recorder"), std::string::npos) << line;
  }
  RunSeconds(0.5f);
  // A refused call must not report again when its time would have come.
  EXPECT_TRUE(errors.empty());
}

TEST_F(DelayedCallTest, MethodTakingAnArgumentIsRefusedWhenBooked) {
  Recorder& rec = Rec(Make("Obj"));
  // Count is bound but needs an argument, and a delayed call has none to give.
  rec.CallAfter("Count", 0.1f);
  EXPECT_FALSE(rec.HasPendingCall("Count"));
  const std::vector<std::string> lines = TakeErrors();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.front().find("'Count'"), std::string::npos) << lines.front();
  RunSeconds(0.5f);
  EXPECT_EQ(rec.hits, 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DelayedCallTest, CallsEndWithTheirBehavioursDestruction) {
  for (const bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "object destroyed" : "behaviour destroyed");
    SceneObject& obj = Make("Obj");
    Recorder& rec = Rec(obj);
    rec.CallAfter("Ping", 0.3f);
    rec.CallRepeating("Pong", 0.1f, 0.1f);
    // Taken before the destruction, because rec itself must not be used once the behaviour is
    // gone; the Ref then reads false.
    const Ref<Recorder> ref(&rec);
    if (wholeObject) {
      world.Destroy(obj);
    } else {
      world.Destroy(rec);
    }
    // Destruction waits for the end of a frame, so one frame must pass before the slot is free.
    Frames(1);
    EXPECT_FALSE(ref);
    // A new behaviour in the freed slot must not receive the old calls.
    Make("Obj");
    Take();
    RunSeconds(1.0f);
    const HookLog lines = Take();
    EXPECT_EQ(Count(lines, "Obj.Ping"), 0);
    EXPECT_EQ(Count(lines, "Obj.Pong"), 0);
    // The second round needs an empty world and an empty log. In that round the first Obj outlives
    // its behaviour, so it has to go as well.
    for (SceneObject* o : world.Objects()) world.Destroy(*o);
    Frames(1);
    Take();
  }
}

TEST_F(DelayedCallTest, CallsEndWithASceneChange) {
  // Both scenes build an object of the same name, so an old call that reached the new Obj would
  // show in the log.
  const auto level = [](World& w) { w.CreateObject("Obj").Add<Recorder>(); };
  scenes.Add("First", level);
  scenes.Add("Second", level);
  world.LoadSceneNow("First");
  Rec(*world.Find("Obj")).CallAfter("Ping", 0.5f);
  Rec(*world.Find("Obj")).CallRepeating("Pong", 0.1f, 0.1f);

  // Unlike LoadSceneNow, this waits for the next frame to make the change.
  world.LoadScene("Second");
  Frames(1);
  Take();
  RunSeconds(1.0f);
  const HookLog lines = Take();
  EXPECT_EQ(Count(lines, "Obj.Ping"), 0);
  EXPECT_EQ(Count(lines, "Obj.Pong"), 0);
  EXPECT_FALSE(Rec(*world.Find("Obj")).HasPendingCall("Pong"));
}

TEST_F(DelayedCallTest, ACallMadeFromADelayedCallWaitsForALaterFrame) {
  SceneObject& obj = Make("Obj");
  Recorder& rec = Rec(obj);
  rec.onHook = [](Recorder& self, std::string_view hook) {
    // A delay of zero is already due when booked. If it ran in the same frame, a method that books
    // itself again this way would never let the frame end.
    if (hook == "Ping") self.CallAfter("Pong", 0.0f);
  };
  rec.CallAfter("Ping", 0.0f);
  Take();
  const HookLog first = Frame();
  EXPECT_TRUE(Has(first, "Obj.Ping"));
  EXPECT_FALSE(Has(first, "Obj.Pong"));
  EXPECT_TRUE(Has(Frame(), "Obj.Pong"));
}

}  // namespace
}  // namespace engine
