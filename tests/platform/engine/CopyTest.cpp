// Templates (objects kept out of play) and copies of templates and of live objects.

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/WorldFixture.h"

namespace engine {
namespace {

using CopyTest = WorldTest;

// Checks that templates stay out of play and that CreateCopy turns a template or a live object
// into a separate object that runs its own lifecycle. Each test builds a small tree, mostly with
// Make, whose objects carry a Recorder that logs its hooks, and Rec fetches that recorder. Take
// returns the lines logged so far and empties the log, while Frame steps one frame and returns its
// lines. A test therefore calls Take before the step whose hooks it wants to see alone.
TEST_F(CopyTest, TemplateIsNeverActiveNeverFoundAndGetsNoHooks) {
  SceneObject& bullet = world.CreateTemplate("Bullet");
  bullet.Add<Recorder>();
  bullet.SetTag("Ammo");
  SceneObject& tip = Make("Tip", &bullet);
  tip.SetTag("Ammo");
  // Switching an object in play off and on would log hooks; here neither the template nor the
  // child under it may log one.
  for (SceneObject* o : {&bullet, &tip}) {
    o->SetActive(false);
    o->SetActive(true);
  }
  Frames(3);

  EXPECT_EQ(Take(), HookLog{});
  EXPECT_TRUE(bullet.IsTemplate());
  EXPECT_FALSE(bullet.ActiveInHierarchy());
  EXPECT_FALSE(tip.ActiveInHierarchy());
  EXPECT_EQ(world.Find("Bullet"), nullptr);
  EXPECT_EQ(world.Find("Tip"), nullptr);
  EXPECT_EQ(world.Find("Bullet/Tip"), nullptr);
  EXPECT_EQ(world.FindWithTag("Ammo"), nullptr);
  EXPECT_TRUE(world.FindBehaviours<Recorder>().empty());
  EXPECT_TRUE(world.Objects().empty());
}

TEST_F(CopyTest, CopyOfATemplateIsInPlayAndRunsItsOwnLifecycle) {
  SceneObject& bullet = world.CreateTemplate("Bullet");
  bullet.Add<Recorder>();
  Make("Tip", &bullet);

  // The creation hooks run inside CreateCopy, before it returns: the parent gets OnCreate and
  // OnEnabled, then the child gets both.
  SceneObject* copy = world.CreateCopy(bullet);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Take(),
            (HookLog{"Bullet.OnCreate", "Bullet.OnEnabled", "Tip.OnCreate", "Tip.OnEnabled"}));
  EXPECT_FALSE(copy->IsTemplate());
  EXPECT_TRUE(copy->ActiveInHierarchy());
  // The template bears the same name, so getting the copy shows that the lookup passes the
  // template by.
  EXPECT_EQ(world.Find("Bullet"), copy);
  EXPECT_EQ(world.Find("Bullet/Tip"), copy->FindChild("Tip"));
  EXPECT_EQ(Frame(), (HookLog{"Bullet.OnFirstFrame", "Tip.OnFirstFrame", "Bullet.OnFrame",
                              "Tip.OnFrame", "Bullet.OnAfterFrame", "Tip.OnAfterFrame"}));

  // The template is untouched: a second copy is a second, separate object.
  SceneObject* second = world.CreateCopy(bullet);
  EXPECT_NE(second, copy);
  // Two copies with two recorders each make 4; the template's own two are left out.
  EXPECT_EQ(world.FindBehaviours<Recorder>().size(), 4u);
  EXPECT_TRUE(bullet.IsTemplate());
  EXPECT_EQ(bullet.Children().size(), 1u);
}

TEST_F(CopyTest, CopyTakesTheFieldsAndPointsInsideReferencesAtTheCopy) {
  // Lies outside the copied tree, so references to it must still point at this same object in the
  // copy.
  SceneObject& outside = Make("Outside");
  SceneObject& turret = world.CreateTemplate("Turret");
  Recorder& top = turret.Add<Recorder>();
  SceneObject& barrel = Make("Barrel", &turret);
  Recorder& inner = Rec(barrel);
  top.hits = 7;
  top.label = "Top";
  top.target = barrel;
  top.partner = &inner;
  // One list holds all three cases: a child inside the tree, an object outside it and the root
  // itself. In the copy they become copyBarrel, outside and copy.
  top.targets = {barrel, outside, turret};
  top.spawn = TemplateRef(&barrel);
  inner.target = outside;
  // The two recorders point at each other, and their copies must do the same without a link back
  // into the template.
  inner.partner = &top;
  turret.SetTag("Defence");
  turret.SetLayer(5);
  barrel.GetTransform().SetLocalPosition({0.0f, 1.0f, 2.0f});
  barrel.GetTransform().SetLocalScale(glm::vec3(3.0f));

  SceneObject* copy = world.CreateCopy(turret);
  ASSERT_NE(copy, nullptr);
  SceneObject* copyBarrel = copy->FindChild("Barrel");
  ASSERT_NE(copyBarrel, nullptr);
  ASSERT_NE(copyBarrel, &barrel);
  Recorder& copyTop = Rec(*copy);
  Recorder& copyInner = Rec(*copyBarrel);

  EXPECT_EQ(copyTop.hits, 7);
  EXPECT_EQ(copyTop.label, "Top");
  EXPECT_EQ(copy->Tag(), "Defence");
  EXPECT_EQ(copy->Layer(), 5);
  EXPECT_EQ(copyBarrel->GetTransform().LocalPosition(), glm::vec3(0.0f, 1.0f, 2.0f));
  EXPECT_EQ(copyBarrel->GetTransform().LocalScale(), glm::vec3(3.0f));

  EXPECT_EQ(copyTop.target.Get(), copyBarrel);
  EXPECT_EQ(copyTop.partner.Get(), &copyInner);
  ASSERT_EQ(copyTop.targets.size(), 3u);
  EXPECT_EQ(copyTop.targets[0].Get(), copyBarrel);
  EXPECT_EQ(copyTop.targets[1].Get(), &outside);
  EXPECT_EQ(copyTop.targets[2].Get(), copy);
  EXPECT_EQ(copyTop.spawn.Get(), copyBarrel);
  EXPECT_EQ(copyInner.target.Get(), &outside);
  EXPECT_EQ(copyInner.partner.Get(), &copyTop);

  // The template keeps its own references.
  EXPECT_EQ(top.target.Get(), &barrel);
  EXPECT_EQ(inner.partner.Get(), &top);
}

TEST_F(CopyTest, CopyIsPlacedBeforeItsCreationHooksRun) {
  SceneObject& spawnPoint = world.CreateObject("SpawnPoint");
  // The offset and the scale tell world from local placement: (1, 2, 3) taken as a local position
  // would land at (102, 4, 6).
  spawnPoint.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
  spawnPoint.GetTransform().SetLocalScale(glm::vec3(2.0f));
  SceneObject& bullet = world.CreateTemplate("Bullet");
  glm::vec3 seenAtCreate{0.0f};
  // The callback is copied with the recorder's other fields. It runs for the copy, as a template
  // gets no hooks, so self is the copy's recorder.
  bullet.Add<Recorder>().onHook = [&](Recorder& self, std::string_view hook) {
    if (hook == "OnCreate") seenAtCreate = self.GetTransform().Position();
  };

  const glm::quat yaw = EulerToQuat({0.0f, 90.0f, 0.0f});
  SceneObject* copy = world.CreateCopy(bullet, {1.0f, 2.0f, 3.0f}, yaw, &spawnPoint);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), &spawnPoint);
  EXPECT_EQ(Count(Take(), "Bullet.OnCreate"), 1);
  const glm::vec3 position = copy->GetTransform().Position();
  EXPECT_NEAR(glm::distance(position, glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
  // The hook already sees the final place; placing the copy after its hooks ran would give it
  // another position here.
  EXPECT_NEAR(glm::distance(seenAtCreate, glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(copy->GetTransform().Rotation(), yaw)), 1.0f, 1e-5f);
}

TEST_F(CopyTest, CopyOfALiveObjectStartsItsLifecycleAnewWithoutTheRoutines) {
  SceneObject& original = Make("Runner");
  Recorder& rec = Rec(original);
  // This routine still ticks on the third frame, so a routine carried over to the copy would show
  // up as Copy.tick.
  rec.StartRoutine(NoteAfter(rec, WaitFor::NextFrame, 0.0f, "tick", -1));
  rec.hits = 3;
  Frames(2);
  Take();

  SceneObject* copy = world.CreateCopy(original);
  ASSERT_NE(copy, nullptr);
  // The label begins the recorder's log lines; without a new one both objects would log as Runner.
  Rec(*copy).label = "Copy";
  EXPECT_EQ(Rec(*copy).hits, 3);
  const HookLog lines = Frame();
  EXPECT_EQ(Count(lines, "Copy.OnFirstFrame"), 1);
  EXPECT_EQ(Count(lines, "Runner.OnFirstFrame"), 0);
  EXPECT_EQ(Count(lines, "Runner.tick"), 1);
  EXPECT_EQ(Count(lines, "Copy.tick"), 0);
}

TEST_F(CopyTest, CopyOfAnInactiveTemplateChildStaysOutOfPlayUntilActivated) {
  SceneObject& enemy = world.CreateTemplate("Enemy");
  SceneObject& shield = Make("Shield", &enemy);
  shield.SetActive(false);

  SceneObject* copy = world.CreateCopy(enemy);
  ASSERT_NE(copy, nullptr);
  SceneObject* copyShield = copy->FindChild("Shield");
  ASSERT_NE(copyShield, nullptr);
  EXPECT_FALSE(copyShield->ActiveInHierarchy());
  // The shield has a recorder, yet its creation hooks wait for the first activation. Enemy has no
  // recorder and logs nothing.
  EXPECT_EQ(Take(), HookLog{});

  copyShield->SetActive(true);
  EXPECT_EQ(Take(), (HookLog{"Shield.OnCreate", "Shield.OnEnabled"}));
}

// Spawning a copy of an object under that same object must copy what was there, once.
TEST_F(CopyTest, CopyMadeInsideTheOriginalCopiesTheOriginalOnce) {
  SceneObject& tree = Make("Tree");
  Make("Branch", &tree);
  Take();

  SceneObject* copy = world.CreateCopy(tree, &tree);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), &tree);
  // The children are Branch and the new copy. The copy has only Branch: it must not find itself
  // among the children it copies.
  EXPECT_EQ(tree.Children().size(), 2u);
  ASSERT_EQ(copy->Children().size(), 1u);
  EXPECT_EQ(copy->Children()[0]->Name(), "Branch");
  EXPECT_EQ(Take(),
            (HookLog{"Tree.OnCreate", "Tree.OnEnabled", "Branch.OnCreate", "Branch.OnEnabled"}));
}

}  // namespace
}  // namespace engine
