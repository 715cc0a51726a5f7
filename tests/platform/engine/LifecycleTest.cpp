// Creation, enabling, deactivation and destruction of scene objects and their behaviours.

#include <string>

#include "platform/engine/WorldFixture.h"

namespace engine {
namespace {

using LifecycleTest = WorldTest;

// Drives a world frame by frame and compares the hook calls logged by Recorder behaviours with the
// order expected. Creating, switching and enabling log their hooks at once, so they show up in
// Take() without a frame; the per-frame hooks and the teardown of destroyed objects come out of
// Frame(). Take() also empties the log, which is why setup steps often end with a bare Take().
// Later tests hold ObjectRef and Ref handles across a destruction and check that they read empty,
// survive slot reuse and report calls made through them.
TEST_F(LifecycleTest, ActiveObjectIsCreatedAtOnceAndHasItsFirstFrameBeforeItsFirstFrameHook) {
  Make("A");
  Make("B");
  EXPECT_EQ(Take(), (HookLog{"A.OnCreate", "A.OnEnabled", "B.OnCreate", "B.OnEnabled"}));

  // Hooks run phase by phase across objects, not object by object: both OnFirstFrame calls come
  // before any OnFrame, and both OnFrame calls before any OnAfterFrame. Within a phase the order
  // is that of creation.
  EXPECT_EQ(Frame(), (HookLog{"A.OnFirstFrame", "B.OnFirstFrame", "A.OnFrame", "B.OnFrame",
                              "A.OnAfterFrame", "B.OnAfterFrame"}));
  EXPECT_EQ(Frame(), (HookLog{"A.OnFrame", "B.OnFrame", "A.OnAfterFrame", "B.OnAfterFrame"}));
}

// Hook lists are not changed while they are walked: what a hook makes joins in the next frame.
TEST_F(LifecycleTest, ObjectMadeByAHookHasItsFirstFrameInTheNextFrame) {
  for (const char* spawnIn : {"OnFirstFrame", "OnFrame", "OnAfterFrame"}) {
    SCOPED_TRACE(spawnIn);
    SceneObject& spawner = Make("Spawner");
    bool spawned = false;
    Rec(spawner).onHook = [&](Recorder&, std::string_view hook) {
      // The hook is called for other hooks and again in later frames. Without the flag the spawner
      // would make a new object in the second frame too, and the exact list expected there would
      // not match.
      if (hook != spawnIn || spawned) return;
      spawned = true;
      Make("Spawned");
    };
    Take();

    const HookLog first = Frame();
    ASSERT_TRUE(spawned);
    EXPECT_TRUE(Has(first, "Spawned.OnCreate"));
    // Creation is immediate, but the new object sits out the rest of the frame. When it is made in
    // OnFirstFrame, two whole phases are still to come and it gets neither.
    EXPECT_FALSE(Has(first, "Spawned.OnFirstFrame"));
    EXPECT_FALSE(Has(first, "Spawned.OnFrame"));
    EXPECT_FALSE(Has(first, "Spawned.OnAfterFrame"));
    // The first-frame phase comes before the frame phase, so the newcomer's OnFirstFrame precedes
    // even the older Spawner's OnFrame.
    EXPECT_EQ(Frame(), (HookLog{"Spawned.OnFirstFrame", "Spawner.OnFrame", "Spawned.OnFrame",
                                "Spawner.OnAfterFrame", "Spawned.OnAfterFrame"}));

    // Destroy only marks the objects until the frame ends, so they are still there while the loop
    // runs. The frame after it must finish inside this round, because the spawner's hook refers to
    // the local flag.
    for (SceneObject* o : world.Objects()) world.Destroy(*o);
    Frames(1);
    Take();
  }
}

// Either way of starting out of play: the object itself, or a parent, is inactive.
TEST_F(LifecycleTest, InactiveObjectIsCreatedTheFirstTimeItBecomesActive) {
  for (const bool viaParent : {false, true}) {
    SCOPED_TRACE(viaParent ? "inactive parent" : "inactive itself");
    SceneObject& holder = world.CreateObject("Holder");
    SceneObject& obj = world.CreateObject("Obj", viaParent ? &holder : nullptr);
    SceneObject& switched = viaParent ? holder : obj;
    // Switched off before the Recorder is added; on an active object OnCreate and OnEnabled would
    // run straight away.
    switched.SetActive(false);
    obj.Add<Recorder>();
    Frames(3);
    EXPECT_EQ(Take(), HookLog{});

    switched.SetActive(true);
    EXPECT_EQ(Take(), (HookLog{"Obj.OnCreate", "Obj.OnEnabled"}));
    EXPECT_EQ(Frame(), (HookLog{"Obj.OnFirstFrame", "Obj.OnFrame", "Obj.OnAfterFrame"}));

    switched.SetActive(false);
    switched.SetActive(true);
    // Creation happens once: a later switch off and on gives only the disable and enable pair, and
    // the next frame has no second OnFirstFrame.
    EXPECT_EQ(Take(), (HookLog{"Obj.OnDisabled", "Obj.OnEnabled"}));
    EXPECT_EQ(Frame(), (HookLog{"Obj.OnFrame", "Obj.OnAfterFrame"}));

    world.Destroy(holder);
    // In the parent round obj is already doomed through holder, so this is a second request for
    // the same object; in the other round the two are unrelated and both calls are needed.
    world.Destroy(obj);
    Frames(1);
    Take();
  }
}

TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButNotEnabledUntilItIsEnabled) {
  SceneObject& obj = world.CreateObject("Obj");
  // The object has to be inactive while the behaviour is added and disabled, otherwise OnEnabled
  // would be logged before SetEnabled(false) could hold it back.
  obj.SetActive(false);
  Recorder& rec = obj.Add<Recorder>();
  rec.SetEnabled(false);

  obj.SetActive(true);
  // OnCreate depends on the object being active, not on the behaviour being enabled; OnEnabled
  // needs both.
  EXPECT_EQ(Take(), HookLog{"Obj.OnCreate"});
  Frames(3);
  EXPECT_EQ(Take(), HookLog{});

  rec.SetEnabled(true);
  EXPECT_EQ(Take(), HookLog{"Obj.OnEnabled"});
  // The three frames spent disabled did not use up OnFirstFrame; it is still owed and comes with
  // the first frame after enabling.
  EXPECT_EQ(Frame(), (HookLog{"Obj.OnFirstFrame", "Obj.OnFrame", "Obj.OnAfterFrame"}));

  rec.SetEnabled(false);
  EXPECT_EQ(Take(), HookLog{"Obj.OnDisabled"});
  EXPECT_EQ(Frame(), HookLog{});
  rec.SetEnabled(true);
  EXPECT_EQ(Take(), HookLog{"Obj.OnEnabled"});
  EXPECT_EQ(Frame(), (HookLog{"Obj.OnFrame", "Obj.OnAfterFrame"}));
}

TEST_F(LifecycleTest, FirstFrameWaitsWhileTheObjectIsDeactivatedBeforeIt) {
  SceneObject& obj = Make("Obj");
  obj.SetActive(false);
  Frames(2);
  Take();

  obj.SetActive(true);
  // Make() already ran OnCreate, so that is not repeated. OnFirstFrame was still owed when the
  // object was switched off, and the next frame delivers it.
  EXPECT_EQ(Take(), HookLog{"Obj.OnEnabled"});
  EXPECT_EQ(Frame(), (HookLog{"Obj.OnFirstFrame", "Obj.OnFrame", "Obj.OnAfterFrame"}));
}

TEST_F(LifecycleTest,
       DeactivatingAParentDisablesTheEnabledBehavioursBelowItAndReactivationEnablesThem) {
  SceneObject& parent = Make("P");
  SceneObject& child = Make("C", &parent);
  // The tree is P with children C and Off, and D below C. D has a disabled behaviour on an active
  // object, Off an enabled behaviour on an inactive object.
  SceneObject& disabled = Make("D", &child);
  SceneObject& off = Make("Off", &parent);
  Rec(disabled).SetEnabled(false);
  off.SetActive(false);
  Frames(1);
  Take();

  parent.SetActive(false);
  // D and Off stay silent because their behaviours were already out of play, and a hook is logged
  // only on a real change.
  EXPECT_EQ(Take(), (HookLog{"P.OnDisabled", "C.OnDisabled"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  // ActiveSelf is the object's own switch and is untouched by the parent; ActiveInHierarchy also
  // takes the parents into account.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_EQ(Frame(), HookLog{});

  parent.SetActive(true);
  EXPECT_EQ(Take(), (HookLog{"P.OnEnabled", "C.OnEnabled"}));
  EXPECT_EQ(Frame(), (HookLog{"P.OnFrame", "C.OnFrame", "P.OnAfterFrame", "C.OnAfterFrame"}));
  // Off keeps its own switch, so bringing the parent back does not bring it back.
  EXPECT_FALSE(off.ActiveInHierarchy());
}

TEST_F(LifecycleTest, DeactivationEndsRoutinesButNotDelayedCalls) {
  SceneObject& parent = Make("P");
  SceneObject& child = Make("C", &parent);
  Recorder& rec = Rec(child);
  // A count of -1 makes the routine note its tick again after each wait, without end, so it would
  // still be running if nothing stopped it.
  rec.StartRoutine(NoteAfter(rec, WaitFor::NextFrame, 0.0f, "tick", -1));
  rec.CallAfter("Ping", 0.5f);
  Frames(2);
  EXPECT_EQ(Count(Take(), "C.tick"), 2);

  parent.SetActive(false);
  // The routine belongs to the child, yet switching off the parent ends it at once, before another
  // frame runs.
  EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
  EXPECT_TRUE(rec.HasPendingCall("Ping"));
  // 0.6 s is longer than the 0.5 s delay, so the call falls due while the object is inactive and
  // still arrives, once.
  RunSeconds(0.6f);
  HookLog whileInactive = Take();
  EXPECT_EQ(Count(whileInactive, "C.tick"), 0);
  EXPECT_EQ(Count(whileInactive, "C.Ping"), 1);

  // Ended, not paused: coming back does not resume it.
  parent.SetActive(true);
  Frames(3);
  EXPECT_EQ(Count(Take(), "C.tick"), 0);
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameThenEveryHandleReadsEmpty) {
  SceneObject& killer = Make("Killer");
  SceneObject& victim = Make("Victim");
  const ObjectRef victimRef(victim);
  const Ref<Recorder> victimRec(&Rec(victim));
  Frames(1);
  Take();

  bool stillThere = false;
  Rec(killer).onHook = [&](Recorder&, std::string_view hook) {
    // The handle is tested before it is dereferenced, so the hook does nothing once the victim is
    // gone.
    if (hook != "OnFrame" || !victimRef) return;
    world.Destroy(*victimRef);
    // Read inside the same frame, right after Destroy: lookup by name and both handles still reach
    // the victim, and only PendingDestroy tells that it is doomed.
    stillThere = world.Find("Victim") == victimRef.Get() && victimRec && victim.PendingDestroy();
  };
  // The doomed object still takes part in the remaining phases of its last frame; OnDisabled and
  // then OnDestroy follow after the last OnAfterFrame.
  EXPECT_EQ(Frame(), (HookLog{"Killer.OnFrame", "Victim.OnFrame", "Killer.OnAfterFrame",
                              "Victim.OnAfterFrame", "Victim.OnDisabled", "Victim.OnDestroy"}));
  EXPECT_TRUE(stillThere);

  EXPECT_FALSE(victimRef);
  EXPECT_EQ(victimRef.Get(), nullptr);
  EXPECT_FALSE(victimRec);
  EXPECT_EQ(victimRec.Get(), nullptr);
  EXPECT_EQ(world.Find("Victim"), nullptr);
  EXPECT_TRUE(world.FindBehaviours<Recorder>() == std::vector<Recorder*>{&Rec(killer)});
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndLeavesOthersAlone) {
  SceneObject& parent = Make("P");
  SceneObject& child = Make("C", &parent);
  SceneObject& grandchild = Make("G", &child);
  SceneObject& other = Make("Other");
  const ObjectRef childRef(child);
  const ObjectRef grandchildRef(grandchild);
  const Ref<Recorder> grandchildRec(&Rec(grandchild));
  Frames(1);
  Take();

  world.Destroy(parent);
  // The mark reaches down two levels at once, before the frame that carries it out.
  EXPECT_TRUE(grandchild.PendingDestroy());
  const HookLog lines = Frame();

  // Only the order within one object is fixed here, OnDisabled before OnDestroy; the order among
  // the three objects is left open.
  for (const std::string name : {"P", "C", "G"}) {
    SCOPED_TRACE(name);
    const int disabled = IndexOf(lines, name + ".OnDisabled");
    const int destroyed = IndexOf(lines, name + ".OnDestroy");
    EXPECT_GE(disabled, 0);
    EXPECT_GT(destroyed, disabled);
  }
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(grandchildRef);
  EXPECT_FALSE(grandchildRec);
  EXPECT_EQ(world.Objects(), std::vector<SceneObject*>{&other});
  EXPECT_FALSE(Has(lines, "Other.OnDestroy"));
}

// The end of the frame takes the hierarchy as it is then: a child moved out in time stays.
TEST_F(LifecycleTest, ChildMovedOutOfADoomedParentStaysAndCanBeDestroyedLater) {
  SceneObject& player = Make("Player");
  SceneObject& camera = Make("Camera", &player);
  Frames(1);
  Take();

  world.Destroy(player);
  EXPECT_TRUE(camera.PendingDestroy());
  camera.SetParent(nullptr);
  // Camera was doomed only through its parent, so leaving the parent is enough to clear it; no
  // separate call takes the destruction back.
  EXPECT_FALSE(camera.PendingDestroy());
  const HookLog lines = Frame();
  EXPECT_TRUE(Has(lines, "Player.OnDestroy"));
  EXPECT_FALSE(Has(lines, "Camera.OnDestroy"));
  EXPECT_EQ(world.Find("Camera"), &camera);

  const ObjectRef cameraRef(camera);
  // Having escaped once gives no lasting protection: destroyed in its own right, the camera goes
  // at the end of the next frame.
  world.Destroy(camera);
  EXPECT_TRUE(Has(Frame(), "Camera.OnDestroy"));
  EXPECT_FALSE(cameraRef);
}

// And one moved under a doomed parent goes with it.
TEST_F(LifecycleTest, ChildMovedUnderADoomedParentGoesWithIt) {
  SceneObject& player = Make("Player");
  SceneObject& hat = Make("Hat");
  const ObjectRef hatRef(hat);
  world.Destroy(player);
  // The move comes after Destroy, so the doomed state has to follow the present parent and cannot
  // be fixed at the time of the call.
  hat.SetParent(&player);
  EXPECT_TRUE(hat.PendingDestroy());
  EXPECT_TRUE(Has(Frame(), "Hat.OnDestroy"));
  EXPECT_FALSE(hatRef);
}

TEST_F(LifecycleTest, ObjectThatWasNeverActiveIsDestroyedWithoutHooks) {
  SceneObject& obj = world.CreateObject("Obj");
  obj.SetActive(false);
  obj.Add<Recorder>();
  const ObjectRef ref(obj);

  world.Destroy(obj);
  // OnCreate never ran, so there is nothing to undo and neither OnDisabled nor OnDestroy is
  // called.
  EXPECT_EQ(Frame(), HookLog{});
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneBehaviourLeavesItsObject) {
  SceneObject& obj = Make("Obj");
  Recorder& second = obj.Add<Recorder>();
  // Both Recorders sit on the same object; the label replaces the object's name in the log so that
  // their lines can be told apart.
  second.label = "Second";
  const Ref<Recorder> secondRef(&second);
  Frames(1);
  Take();

  world.Destroy(second);
  // With two behaviours of one type, Get returns the one added first.
  EXPECT_EQ(obj.Get<Recorder>(), &Rec(obj));
  EXPECT_EQ(Frame(), (HookLog{"Obj.OnFrame", "Second.OnFrame", "Obj.OnAfterFrame",
                              "Second.OnAfterFrame", "Second.OnDisabled", "Second.OnDestroy"}));
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(obj.Behaviours().size(), 1u);
  EXPECT_EQ(Frame(), (HookLog{"Obj.OnFrame", "Obj.OnAfterFrame"}));
}

TEST_F(LifecycleTest, SlotReusedByANewObjectDoesNotReviveAnOldHandle) {
  SceneObject& old = Make("Old");
  const ObjectRef oldRef(old);
  const Ref<Recorder> oldRec(&Rec(old));
  world.Destroy(old);
  Frames(1);

  SceneObject& fresh = Make("Fresh");
  const ObjectRef freshRef(fresh);
  // Both handles hold the same index from here on, so the index alone cannot tell them apart; the
  // comparisons below need something more in the id to differ.
  ASSERT_EQ(freshRef.Id().index, oldRef.Id().index) << "the test needs the slot to be reused";
  EXPECT_FALSE(oldRef);
  EXPECT_EQ(oldRef.Get(), nullptr);
  EXPECT_FALSE(oldRef == freshRef);
  EXPECT_FALSE(oldRec);
  EXPECT_EQ(freshRef.Get(), &fresh);
}

TEST_F(LifecycleTest, CallThroughAnEmptyHandleLandsOnAnInertStandInWithAnErrorLineEachTime) {
  SceneObject& obj = Make("Obj");
  const ObjectRef ref(obj);
  const Ref<Recorder> rec(&Rec(obj));
  world.Destroy(obj);
  Frames(1);
  Take();

  ref->SetActive(false);
  ref->SetActive(true);
  EXPECT_FALSE(ref->ActiveInHierarchy());
  EXPECT_EQ(rec->hits, 0);
  EXPECT_EQ(world.Find("(missing)"), nullptr);
  EXPECT_TRUE(world.Objects().empty());

  const std::vector<std::string> lines = TakeErrors();
  // Two SetActive calls, one ActiveInHierarchy and one read of hits make four lines. Reading a
  // member counts like a call, because the arrow itself reports.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "a reference reaches no scene object (never set, or its target is gone); the call "
            "was ignored");
  EXPECT_EQ(lines[1], lines[0]);
  EXPECT_EQ(lines[2], lines[0]);
  EXPECT_NE(lines[3].find("reaches no Recorder"), std::string::npos) << lines[3];
}

// A field that was never set, and one whose target was destroyed, both name the holder's type,
// the field, the holder's object and the type the field should reach, on every call.
TEST_F(LifecycleTest, AFieldThatReachesNothingNamesItsHolderAndTypeOnEveryCall) {
  const TypeInfo& type = *registry.Find("Recorder");
  SceneObject& holder = Make("Holder");
  Recorder& rec = Rec(holder);
  // The fields are set through the type's field table, which is how they learn the holder and
  // field name that the messages below contain.
  type.FindField("partner")->set(rec, FieldValue{BehaviourHandle{}});
  SceneObject& aim = world.CreateObject("Aim");
  type.FindField("target")->set(rec, FieldValue{ObjectRef(aim)});
  world.Destroy(aim);
  Frames(1);

  rec.partner->Ping();
  rec.partner->Ping();
  rec.target->SetActive(true);
  const Recorder copy = rec;  // a copy of the field still knows where it came from
  (void)copy.partner->hits;

  const std::string partner =
      "Recorder.partner on 'Holder' reaches no Recorder (never set, or its target is gone); the "
      "call was ignored";
  EXPECT_EQ(TakeErrors(),
            (std::vector<std::string>{
                partner, partner,
                "Recorder.target on 'Holder' reaches no scene object (never set, or its target "
                "is gone); the call was ignored",
                partner}));

  rec.partner = Ref<Recorder>(&rec);  // code assigning the field keeps it labelled
  // Assigned a live target and then an empty one, so the label has to survive both assignments for
  // the message to come out the same.
  rec.partner = Ref<Recorder>();
  (void)rec.partner->hits;
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{partner});
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(HandleLifetime, HandleThatOutlivesItsWorldReadsEmptyEvenWhenANewWorldTakesItsPlace) {
  TypeRegistry registry;
  ObjectRef object;
  BehaviourHandle behaviour;
  {
    // The world lives only in this inner block while the handles are declared outside it, so they
    // outlast it. The registry is outside too, since the second world uses it as well.
    World world(registry);
    SceneObject& o = world.CreateObject("Static");
    object = o;
    behaviour = &o.Add<Behaviour>();
    ASSERT_TRUE(object);
    ASSERT_TRUE(behaviour);
  }
  EXPECT_FALSE(object);
  EXPECT_FALSE(behaviour);
  EXPECT_EQ(object.GetWorld(), nullptr);
  // A new world may sit where the old one was and fill the same slots; the old handles stay empty.
  World next(registry);
  next.CreateObject("Other").Add<Behaviour>();
  EXPECT_FALSE(object);
  EXPECT_FALSE(behaviour);
  EXPECT_FALSE(object->ActiveInHierarchy());  // the inert stand-in
}

}  // namespace
}  // namespace engine
