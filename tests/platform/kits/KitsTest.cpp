// Every kit made in one place, before any scene touches one; what each lookup name means.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimationKit.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Check.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/kits/Kits.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"
#include "platform/weapons/DamageHooks.h"
#include "platform/weapons/ObjectPool.h"

namespace kits {
namespace {

// The misuse handler installed below captures nothing, so it can't reach the fixture; this
// function-level static gives it a list to write to. The list outlives each test, so the fixture
// has to empty it.
std::vector<std::string>& Misuses() {
  static std::vector<std::string> misuses;
  return misuses;
}

class KitsTest : public ::testing::Test {
 protected:
  KitsTest() {
    engine::AddRegisteredTypes(registry);
    Misuses().clear();
    // Setting a handler returns the one it replaces, which the destructor puts back so that later
    // tests in the same process don't report into this list.
    previous_ =
        engine::SetMisuseHandler([](std::string_view message) { Misuses().emplace_back(message); });
  }
  ~KitsTest() override { engine::SetMisuseHandler(previous_); }

  // Declared before the world, which is constructed from it and is destroyed first. The types are
  // added afterwards, in the constructor's body.
  engine::TypeRegistry registry;
  engine::World world{registry};

 private:
  engine::MisuseHandler previous_ = nullptr;
};

// The kits as AddKits left them, before anything used one.
struct Made {
  // Untyped because the addresses are only compared, never followed, which also lets one loop
  // check all five.
  const void* physics;
  const void* tweens;
  const void* audio;
  const void* navigation;
  const void* animation;
};

// Asks the world directly instead of through each kit's Of, since Of on a missing kit reports a
// misuse and makes one. The initialisers must stay in the order of Made's fields.
Made MadeIn(const engine::World& world) {
  return {world.Service<physics::PhysicsWorld>(), world.Service<tween::Tweens>(),
          world.Service<audio::Audio>(), world.Service<nav::NavMesh>(),
          world.Service<anim::AnimationKit>()};
}

TEST_F(KitsTest, EveryKitIsMadeUpFrontAndOfFindsThatOneWhateverIsTouchedFirst) {
  AddKits(world);
  const Made made = MadeIn(world);
  for (const void* kit : {made.physics, made.tweens, made.audio, made.navigation, made.animation}) {
    EXPECT_NE(kit, nullptr);
  }
  // In the reverse of the order they were made: a lookup makes nothing.
  EXPECT_EQ(&tween::Tweens::Of(world), made.tweens);
  EXPECT_EQ(&nav::NavMesh::Of(world), made.navigation);
  EXPECT_EQ(&anim::AnimationKit::Of(world), made.animation);
  EXPECT_EQ(&audio::Audio::Of(world), made.audio);
  EXPECT_EQ(physics::PhysicsWorld::Find(world), made.physics);
  EXPECT_TRUE(Misuses().empty());
}

TEST_F(KitsTest, AWorldWithoutPhysicsHasEveryOtherKitAndFindsNoPhysics) {
  AddKits(world, Physics::None);
  EXPECT_EQ(physics::PhysicsWorld::Find(world), nullptr);
  // Equal addresses alone would not show that the tweens were there beforehand; the empty misuse
  // list below does, as Of reports when it has to make a kit.
  EXPECT_EQ(&tween::Tweens::Of(world), MadeIn(world).tweens);
  EXPECT_NE(MadeIn(world).animation, nullptr);
  EXPECT_TRUE(Misuses().empty());
}

TEST_F(KitsTest, KitsAreMadeOnceAWorld) {
  AddKits(world);
  const Made made = MadeIn(world);
  AddKits(world);
  // ASSERT rather than EXPECT, so that the test stops before indexing an empty list.
  ASSERT_EQ(Misuses().size(), 1u);
  EXPECT_NE(Misuses()[0].find("a world's kits are made once"), std::string::npos);
  EXPECT_EQ(MadeIn(world).tweens, made.tweens);
  EXPECT_EQ(MadeIn(world).physics, made.physics);
}

// A world whose kits were never made is a misuse; the safe path still hands back a kit, which
// the world keeps.
TEST_F(KitsTest, OfOnAWorldWithoutItsKitsIsAMisuseThatStillGivesAKit) {
  tween::Tweens& tweens = tween::Tweens::Of(world);
  ASSERT_EQ(Misuses().size(), 1u);
  EXPECT_NE(Misuses()[0].find("kits::AddKits"), std::string::npos) << Misuses()[0];
  EXPECT_EQ(&tween::Tweens::Of(world), &tweens);
  EXPECT_EQ(Misuses().size(), 1u) << "reported once: the kit is there from then on";
}

TEST_F(KitsTest, FindIsNullUntilThereIsOneAndOrDefaultFallsBackToTheKitsOwn) {
  EXPECT_EQ(weapons::ObjectPool::Find(world), nullptr);
  engine::SceneObject& holder = world.CreateObject("Pool");
  weapons::ObjectPool& pool = holder.Add<weapons::ObjectPool>();
  EXPECT_EQ(weapons::ObjectPool::Find(world), &pool);
  // The pool still exists here; switching off the object that holds it is enough to hide it from
  // Find.
  holder.SetActive(false);
  EXPECT_EQ(weapons::ObjectPool::Find(world), nullptr);

  weapons::DamageHooks& defaults = weapons::DamageHooks::OrDefault(world);
  weapons::DamageHooks provided;
  world.Provide<weapons::DamageHooks>(&provided);
  EXPECT_EQ(&weapons::DamageHooks::OrDefault(world), &provided);
  // Providing null withdraws the hooks, and the same default object as before must come back. It
  // also leaves the world without a pointer to a local that dies before the fixture's world does.
  world.Provide<weapons::DamageHooks>(nullptr);
  EXPECT_EQ(&weapons::DamageHooks::OrDefault(world), &defaults);
  EXPECT_TRUE(Misuses().empty());
}

}  // namespace
}  // namespace kits
