// What the world keeps instead of searching: active bits, tag counts, the name index, cached
// world poses and the per-hook lists. Each must follow every change that can move it.

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/engine/GlmExpect.h"
#include "platform/engine/Math.h"
#include "platform/engine/WorldFixture.h"

namespace engine {
namespace {

using IndexTest = WorldTest;
using Objects = std::vector<SceneObject*>;

TEST_F(IndexTest, TagCountFollowsActivationReparentingRetaggingAndDestroy) {
  SceneObject& group = world.CreateObject("Group");
  SceneObject& a = world.CreateObject("A", &group);
  SceneObject& b = world.CreateObject("B");
  SceneObject& kept = world.CreateTemplate("Kept");
  // The template gets the tag as well, so a count that took in templates would read 3 here.
  for (SceneObject* o : {&a, &b, &kept}) o->SetTag("Enemy");
  EXPECT_EQ(world.CountWithTag("Enemy"), 2) << "a template is never counted";

  group.SetActive(false);
  EXPECT_EQ(world.CountWithTag("Enemy"), 1);
  // Moving an active object under an inactive one must lower the count, just as deactivating it
  // would.
  b.SetParent(&group);
  EXPECT_EQ(world.CountWithTag("Enemy"), 0);
  group.SetActive(true);
  EXPECT_EQ(world.CountWithTag("Enemy"), 2);
  a.SetActive(false);
  // Retagged while asleep: `a` was already taken off the "Enemy" count when it went inactive, so
  // the change of tag must not take it off again. It joins "Boss" only on waking.
  a.SetTag("Boss");
  a.SetActive(true);
  EXPECT_EQ(world.CountWithTag("Enemy"), 1);
  EXPECT_EQ(world.CountWithTag("Boss"), 1);

  // Takes `a` and `b` along as children, which empties both tags once the frame ends.
  world.Destroy(group);
  EXPECT_EQ(world.CountWithTag("Enemy"), 1) << "still there until the frame ends";
  Frames(1);
  EXPECT_EQ(world.CountWithTag("Enemy"), 0);
  EXPECT_EQ(world.CountWithTag("Boss"), 0);
  EXPECT_EQ(world.CountWithTag("Nobody"), 0);
  EXPECT_EQ(world.FindAllWithTag("Enemy"), Objects{});
}

TEST_F(IndexTest, CopiesOfATemplateAreCountedAndFoundAsTheyComeAndGo) {
  SceneObject& kept = world.CreateTemplate("Soldier");
  kept.SetTag("Enemy");
  world.CreateObject("Gun", &kept).SetTag("Weapon");
  SceneObject& base = world.CreateObject("Base");
  base.GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
  kept.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  SceneObject* first = world.CreateCopy(kept);
  SceneObject* second = world.CreateCopy(kept, &base);
  // The copy keeps the template's local position below its new parent: (1, 0, 0) on top of the
  // base at (0, 5, 0) gives (1, 5, 0).
  EXPECT_TRUE(Near(second->GetTransform().Position(), {1.0f, 5.0f, 0.0f}));
  EXPECT_EQ(world.CountWithTag("Enemy"), 2);
  // Each copy brings its own tagged gun; the one below the template is not counted.
  EXPECT_EQ(world.CountWithTag("Weapon"), 2);
  EXPECT_EQ(world.FindAllWithTag("Enemy"), (Objects{first, second}));
  // The template has the same name and is older than both copies, yet it must not be the answer.
  EXPECT_EQ(world.Find("Soldier"), first);
  EXPECT_EQ(world.Find("Soldier/Gun"), first->Children()[0]);

  world.Destroy(*first);
  Frames(1);
  // The remaining copy hangs below `base`; it is found because a bare name matches at any depth.
  EXPECT_EQ(world.Find("Soldier"), second);
  EXPECT_EQ(world.FindWithTag("Weapon"), second->Children()[0]);
  EXPECT_EQ(world.CountWithTag("Weapon"), 1);
}

TEST_F(IndexTest, ObjectsStartUntaggedAndReturnToItInCreationOrder) {
  SceneObject& first = world.CreateObject("First");
  SceneObject& second = world.CreateObject("Second");
  EXPECT_EQ(world.FindAllWithTag("Untagged"), (Objects{&first, &second}));
  EXPECT_EQ(world.CountWithTag("Untagged"), 2);
  first.SetTag("Enemy");
  EXPECT_EQ(world.FindWithTag("Untagged"), &second);
  // Returning to the default tag must put `first` back ahead of `second`, not at the end.
  first.SetTag("Untagged");
  EXPECT_EQ(world.FindAllWithTag("Untagged"), (Objects{&first, &second}));
  EXPECT_EQ(first.Tag(), "Untagged");
}

TEST_F(IndexTest, RenamingAndRetaggingKeepCreationOrder) {
  SceneObject& first = world.CreateObject("First");
  SceneObject& second = world.CreateObject("Second");
  // Tags, and then names, are given to the younger object first, so appending to either index
  // would give the wrong order.
  second.SetTag("Enemy");
  first.SetTag("Enemy");
  EXPECT_EQ(world.FindAllWithTag("Enemy"), (Objects{&first, &second}));

  second.SetName("Target");
  first.SetName("Target");
  EXPECT_EQ(world.Find("Target"), &first);
  // The old names must be dropped from the index, not just joined by the new one.
  EXPECT_EQ(world.Find("First"), nullptr);
  EXPECT_EQ(world.Find("Second"), nullptr);
  first.SetActive(false);
  EXPECT_EQ(world.Find("Target"), &second);
}

TEST_F(IndexTest, ActiveBitsFollowEveryAncestor) {
  SceneObject& root = world.CreateObject("Root");
  SceneObject& mid = world.CreateObject("Mid", &root);
  SceneObject& leaf = world.CreateObject("Leaf", &mid);
  SceneObject& other = world.CreateObject("Other");

  mid.SetActive(false);
  root.SetActive(false);
  // Turns the middle on while the root is still off. Passing this flag straight down would wrongly
  // wake `leaf`, so the state above `mid` has to be asked as well.
  mid.SetActive(true);
  EXPECT_FALSE(leaf.ActiveInHierarchy()) << "the root is still off";
  root.SetActive(true);
  EXPECT_TRUE(leaf.ActiveInHierarchy());

  other.SetActive(false);
  // `leaf` does not change parent itself; its state must follow from two levels up.
  mid.SetParent(&other);
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  mid.SetParent(nullptr);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  // The child of a template is no part of the live scene, though its own flag was not switched
  // off.
  world.CreateObject("Child", &world.CreateTemplate("Template"));
  EXPECT_EQ(world.Find("Child"), nullptr);
}

TEST_F(IndexTest, CachedWorldPosesFollowAnyAncestorAndAChangeOfParent) {
  SceneObject& root = world.CreateObject("Root");
  SceneObject& arm = world.CreateObject("Arm", &root);
  SceneObject& hand = world.CreateObject("Hand", &arm);
  hand.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(Near(hand.GetTransform().Position(), {0.0f, 0.0f, 1.0f}));  // cached now

  root.GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
  EXPECT_TRUE(Near(hand.GetTransform().Position(), {5.0f, 0.0f, 1.0f}));
  arm.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  // A yaw of 90 degrees turns the hand's offset from (0, 0, 1) to (1, 0, 0), and the root adds 5
  // along x, giving 6.
  EXPECT_TRUE(Near(hand.GetTransform().Position(), {6.0f, 0.0f, 0.0f}));
  root.GetTransform().SetLocalScale(glm::vec3(2.0f));
  // The root's scale doubles the offset below it but not the root's own position: 5 + 2 * 1 = 7.
  EXPECT_TRUE(Near(hand.GetTransform().Position(), {7.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(hand.GetTransform().LossyScale(), glm::vec3(2.0f)));

  SceneObject& elsewhere = world.CreateObject("Elsewhere");
  elsewhere.GetTransform().SetLocalPosition({0.0f, 10.0f, 0.0f});
  // Passing false keeps the local pose, so the hand lands at its old offset (0, 0, 1) from the new
  // parent.
  hand.SetParent(&elsewhere, false);
  EXPECT_TRUE(Near(hand.GetTransform().Position(), {0.0f, 10.0f, 1.0f}));
  arm.GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
  EXPECT_TRUE(Near(hand.GetTransform().Position(), {0.0f, 10.0f, 1.0f})) << "no longer below";

  const glm::vec3 point{1.0f, 2.0f, 3.0f};
  // The arm is turned, shifted and below a scaled root, so the round trip has to undo all three in
  // the right order.
  EXPECT_TRUE(Near(
      arm.GetTransform().InverseTransformPoint(arm.GetTransform().TransformPoint(point)), point));
}

TEST_F(IndexTest, CachedPosesBelowFollowWorldSettersAndAMovedSubtree) {
  SceneObject& root = world.CreateObject("Root");
  SceneObject& arm = world.CreateObject("Arm", &root);
  SceneObject& hand = world.CreateObject("Hand", &arm);
  hand.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  // Held by reference and read after each change above it, so a pose that was cached and not
  // refreshed would show.
  const Transform& h = hand.GetTransform();
  EXPECT_TRUE(Near(h.Position(), {0.0f, 0.0f, 1.0f}));

  arm.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
  EXPECT_TRUE(Near(h.Position(), {3.0f, 0.0f, 1.0f}));
  arm.GetTransform().SetRotation(EulerToQuat({0.0f, 90.0f, 0.0f}));
  // The turn swings the hand's offset onto x while the arm stays at x = 3: 3 + 1 = 4.
  EXPECT_TRUE(Near(h.Position(), {4.0f, 0.0f, 0.0f}));

  // The arm moves with its hand to a parent elsewhere, keeping its local pose.
  SceneObject& elsewhere = world.CreateObject("Elsewhere");
  elsewhere.GetTransform().SetLocalPosition({0.0f, 10.0f, 0.0f});
  arm.SetParent(&elsewhere, false);
  // The arm keeps its local position and yaw, so the hand is still at x = 4 relative to the new
  // parent, which adds 10 along y. The hand's own parent did not change, only one further up.
  EXPECT_TRUE(Near(h.Position(), {4.0f, 10.0f, 0.0f}));

  const glm::vec3 point{1.0f, 2.0f, 3.0f};
  // The matrix and the point function are two ways to the same result and must agree.
  EXPECT_TRUE(Near(glm::vec3(h.LocalToWorld() * glm::vec4(point, 1.0f)), h.TransformPoint(point)));
}

TEST_F(IndexTest, AFlattenedParentGivesItsChildrenZeroAlongThatAxisNotInfinity) {
  SceneObject& flat = world.CreateObject("Flat");
  flat.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
  SceneObject& child = world.CreateObject("Child", &flat);
  // With a scale of 0 along x, no local x can reach world x = 5, and dividing by the scale would
  // give infinity. The expected local x is 0, so the world position reads back as (0, 2, 3).
  child.GetTransform().SetPosition({5.0f, 2.0f, 3.0f});
  EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), {0.0f, 2.0f, 3.0f}));
  EXPECT_TRUE(Near(child.GetTransform().Position(), {0.0f, 2.0f, 3.0f}));
}

// Only the hooks a type has are walked; a type without per-frame hooks still gets its creation
// hooks, and a type with only a first-frame hook gets it once.
class CreateOnly : public Behaviour {
 public:
  void OnCreate() override { GetWorld().Service<HookLog>()->push_back("CreateOnly.OnCreate"); }
};
class FirstOnly : public Behaviour {
 public:
  void OnFirstFrame() override { GetWorld().Service<HookLog>()->push_back("FirstOnly.First"); }
};
class FrameOnly : public Behaviour {
 public:
  void OnFrame() override { GetWorld().Service<HookLog>()->push_back("FrameOnly.Frame"); }
};

TEST_F(IndexTest, EachHookReachesTheTypesThatHaveIt) {
  // Creation hooks are not part of the mask, so this type has 0 and no place in the per-frame
  // lists. These checks run at compile time.
  static_assert(HooksOf<CreateOnly>() == 0);
  static_assert(HooksOf<FirstOnly>() == kFirstFrameHook);
  static_assert(HooksOf<FrameOnly>() == kFrameHook);
  static_assert(HooksOf<Recorder>() == kAllHooks);

  SceneObject& object = world.CreateObject("Mixed");
  object.Add<CreateOnly>();
  object.Add<FirstOnly>();
  object.Add<FrameOnly>();
  // No frame has run yet: the creation hook is called while the behaviour is being added.
  EXPECT_EQ(Take(), HookLog{"CreateOnly.OnCreate"});
  EXPECT_EQ(Frame(), (HookLog{"FirstOnly.First", "FrameOnly.Frame"}));
  EXPECT_EQ(Frame(), HookLog{"FrameOnly.Frame"});

  object.SetActive(false);
  EXPECT_EQ(Frame(), HookLog{});
  object.SetActive(true);
  // Waking again must not bring back the first-frame hook, which was spent in the first frame.
  EXPECT_EQ(Frame(), HookLog{"FrameOnly.Frame"});
}

// Behaviours of one type run in that type's own loop, however they were attached; the order
// across types stays the creation order, and each is asked just before its turn, so one switched
// off earlier in the frame, by a behaviour of its own type or not, does not run.
TEST_F(IndexTest, FrameHooksKeepCreationOrderAcrossTypesAndHeedChangesMadeEarlierInTheFrame) {
  SceneObject& first = Make("First");
  SceneObject& second = Make("Second");
  SceneObject& plain = world.CreateObject("Plain");
  plain.Add<FrameOnly>();
  SceneObject& made = world.CreateObject("Made");
  // The registry makes this one by name, so the caller does not state its type.
  made.Attach(registry.Find("Recorder")->make());
  SceneObject& untyped = world.CreateObject("Untyped");
  // Attached without the registry, so the caller passes the mask of hooks itself.
  untyped.Attach(std::make_unique<Recorder>(), HooksOf<Recorder>());
  SceneObject& last = Make("Last");
  Frames(1);
  // Throws away the lines from creation and the first frame, so that what follows compares
  // ordinary frames only.
  Take();
  const auto frameLines = [this] {
    HookLog lines = Frame();
    // Drops the after-frame lines, leaving the frame hooks and the lines for enabling and
    // disabling.
    std::erase_if(lines, [](const std::string& line) { return line.ends_with("OnAfterFrame"); });
    return lines;
  };
  EXPECT_EQ(frameLines(), (HookLog{"First.OnFrame", "Second.OnFrame", "FrameOnly.Frame",
                                   "Made.OnFrame", "Untyped.OnFrame", "Last.OnFrame"}));

  // Switches off a neighbour of the same type, a behaviour of another type and two further
  // Recorders, by flag and by object. Their OnDisabled lines are written at once, so they come
  // before "Made.OnFrame". FrameOnly has no such hook and leaves no line.
  Rec(first).onHook = [&](Recorder&, std::string_view hook) {
    if (hook != "OnFrame") return;
    Rec(second).SetEnabled(false);
    plain.SetActive(false);
    untyped.SetActive(false);
    Rec(last).SetEnabled(false);
  };
  EXPECT_EQ(frameLines(), (HookLog{"First.OnFrame", "Second.OnDisabled", "Untyped.OnDisabled",
                                   "Last.OnDisabled", "Made.OnFrame"}));
  // The opposite case: `second` is enabled before its turn comes, so it runs in this same frame.
  // Those switched off earlier stay silent.
  Rec(first).onHook = [&](Recorder&, std::string_view hook) {
    if (hook == "OnFrame") Rec(second).SetEnabled(true);
  };
  EXPECT_EQ(frameLines(),
            (HookLog{"First.OnFrame", "Second.OnEnabled", "Second.OnFrame", "Made.OnFrame"}));
}

// Writes its number to a shared list each frame.
class Numbered : public Behaviour {
 public:
  int number = 0;
  // Owned by the test. It must be set before the first frame, since OnFrame uses it unchecked.
  std::vector<int>* ran = nullptr;
  void OnFrame() override { ran->push_back(number); }
};

// A long stretch of one type is run in parts; order and the checks hold across the parts.
TEST_F(IndexTest, AStretchLongerThanOneGatheringRunsWholeAndInOrder) {
  constexpr int kCount = 150;
  std::vector<int> ran;
  std::vector<Numbered*> numbered;
  for (int i = 0; i < kCount; ++i) {
    Numbered& n = world.CreateObject("N" + std::to_string(i)).Add<Numbered>();
    n.number = i;
    n.ran = &ran;
    numbered.push_back(&n);
  }
  Frames(1);
  std::vector<int> all(kCount);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(ran, all);

  // One goes by its own flag and one through its object; 148 of the 150 must still run, with the
  // order unbroken around the gaps.
  numbered[100]->SetEnabled(false);
  numbered[10]->Object().SetActive(false);
  ran.clear();
  Frames(1);
  std::erase_if(all, [](int n) { return n == 10 || n == 100; });
  EXPECT_EQ(ran, all);
}

TEST_F(IndexTest, ABehaviourAddedInactiveHasItsFirstFrameOnceItsObjectWakes) {
  SceneObject& sleeper = world.CreateObject("Sleeper");
  sleeper.SetActive(false);
  sleeper.Add<FirstOnly>();
  // Frames spent asleep must not use up the first frame, which is still owed when the object
  // wakes.
  Frames(3);
  EXPECT_EQ(Take(), HookLog{});
  sleeper.SetActive(true);
  EXPECT_EQ(Frame(), HookLog{"FirstOnly.First"});
  EXPECT_EQ(Frame(), HookLog{});
}

// A kit that writes the phases it runs in and its teardown.
class LoggingKit : public Kit {
 public:
  LoggingKit(World& world, std::string name, HookLog& teardown)
      : world_(world), name_(std::move(name)), teardown_(teardown) {}
  // Writes to its own list rather than to the world's log, because it runs while the world is
  // being torn down.
  ~LoggingKit() override { teardown_.push_back(name_ + " gone"); }
  void RunPhase(Phase phase) override {
    // Writes the phase as its number, so the expected lines depend on the order of the values in
    // Phase.
    world_.Service<HookLog>()->push_back(name_ + " " + std::to_string(static_cast<int>(phase)));
  }

 private:
  World& world_;
  std::string name_;
  HookLog& teardown_;
};

TEST(WorldKitTest, KitsRunInTheirPhasesInOrderOfAddingAndGoInReverse) {
  // Declared outside the block so that it outlives the world, whose end at the closing brace
  // destroys the kits.
  HookLog teardown;
  {
    TypeRegistry registry;
    World world(registry);
    // Declared after `world` and so destroyed before it, which means that a kit's destructor must
    // not write here.
    HookLog lines;
    world.Provide<HookLog>(&lines);
    // AddKit supplies the world as the first constructor argument; only the name and the teardown
    // list are passed on from here.
    world.AddKit<LoggingKit>({Phase::Frame, Phase::Draw}, "first", teardown);
    world.AddKit<LoggingKit>({Phase::FrameBegin, Phase::Frame}, "second", teardown);
    world.Step(1.0f / 60.0f);
    // The phase comes first, and the order of adding decides only within one phase. "second" alone
    // runs in FrameBegin (0), both run in Frame (2) in the order they were added, and "first"
    // alone runs in Draw (4).
    EXPECT_EQ(lines, (HookLog{"second 0", "first 2", "second 2", "first 4"}));
    // Adding a kit also makes it available as a service under its own type.
    EXPECT_NE(world.Service<LoggingKit>(), nullptr);
  }
  EXPECT_EQ(teardown, (HookLog{"second gone", "first gone"}));
}

}  // namespace
}  // namespace engine
