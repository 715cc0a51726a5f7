/*
 * Tests damage, death and kill counting for ground and flight receivers that run under the level's
 * damage hooks. The shared fixture offers the hooks and a list of text lines to the world as
 * services; a logging component writes the messages its object receives to that list, so a test
 * can check their order as well as the health left. Kills come from the global GameManager and the
 * land level from ProgressStore, so the fixture resets the one and gives the other a scratch
 * settings file for each test. Tests of removal step the world before they expect an object to be
 * gone.
 */
#include "level/LevelDamageHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/GameManager.h"
#include "core/ProgressStore.h"
#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/StoredSettings.h"
#include "platform/settings/TestFiles.h"
#include "platform/weapons/FlightDamageReceiver.h"
#include "platform/weapons/GroundDamageReceiver.h"
#include "platform/weapons/GroundProjectile.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"
#include "platform/weapons/WeaponController.h"

namespace game {
namespace {

using weapons::FlightDamageReceiver;
using weapons::GroundDamageReceiver;
using weapons::GroundProjectile;

// Writes "<object> <damage>" for every "ApplyDamage" its object receives, and "<object> dead" for
// "OnDead", to one shared list.
class DamageLog : public engine::Behaviour {
 public:
  void ApplyDamage(int damage) {
    Lines().push_back(Object().Name() + " " + std::to_string(damage));
  }
  void OnDead() { Lines().push_back(Object().Name() + " dead"); }

 private:
  // The list belongs to the fixture, which provides it in its constructor; the pointer is
  // dereferenced unchecked, so a world without that service cannot host this component.
  std::vector<std::string>& Lines() { return *GetWorld().Service<std::vector<std::string>>(); }
};

class LevelDamageTest : public ::testing::Test {
 protected:
  LevelDamageTest() {
    // The manager outlives a single test, so without this reset kills counted by an earlier test
    // would show up in Kills().
    GameManager::ResetInstanceForTests();
    engine::AddRegisteredTypes(registry);
    registry.Add<DamageLog>("DamageLog")
        .Method("ApplyDamage", &DamageLog::ApplyDamage)
        .Method("OnDead", &DamageLog::OnDead);
    // The explicit type argument files the hooks under their interface; deduction would file them
    // under LevelDamageHooks instead.
    world.Provide<weapons::DamageHooks>(&hooks);
    world.Provide(&lines);
    world.SetErrorSink([this](std::string_view line) { errors.emplace_back(line); });
    ProgressStore::UseStore(store.get());
  }
  // This body runs before the members are destroyed, so ProgressStore lets go of the store while
  // it still exists.
  ~LevelDamageTest() override { ProgressStore::UseStore(nullptr); }
  // Each line the world reported as an error fails the test, even when all its own expectations
  // held.
  void TearDown() override {
    for (const std::string& line : errors) ADD_FAILURE() << "unexpected error line: " << line;
  }

  static int Kills() { return GameManager::Instance().EnemyCounter; }

  // The log is added ahead of the receiver, and the hero's death test relies on the damage line
  // coming before the "dead" line. Callers may still change the receiver's fields, as nothing has
  // stepped yet.
  GroundDamageReceiver& Ground(std::string name, float hp, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = world.CreateObject(std::move(name), parent);
    o.Add<DamageLog>();
    auto& r = o.Add<GroundDamageReceiver>();
    r.HP = hp;
    return r;
  }

  // An explosive or plain ground projectile of 10 damage sitting at `position`.
  GroundProjectile& Shot(glm::vec3 position, bool explosive) {
    engine::SceneObject& o = world.CreateObject("shot");
    o.GetTransform().SetPosition(position);
    auto& p = o.Add<GroundProjectile>();
    p.Damage = 10;
    p.Explosive = explosive;
    p.ExplosionRadius = 3.0f;
    return p;
  }

  // Declaration order matters from here on: the store's file lies inside this directory, and the
  // world uses the registry, hooks and lists above it. Destruction runs in reverse, so the world
  // goes first and the directory last.
  test::ScratchDir dir;
  // The empty callback drops what the store reports, so such lines do not reach `errors` or fail a
  // test.
  std::unique_ptr<settings::StoredSettings> store =
      settings::StoredSettings::Open(dir.Path() / "settings.db", [](std::string_view) {});
  LevelDamageHooks hooks;
  engine::TypeRegistry registry;
  std::vector<std::string> lines;
  std::vector<std::string> errors;
  engine::World world{registry, 3};
  physics::PhysicsWorld& physics = physics::PhysicsWorld::Add(world);
};

TEST_F(LevelDamageTest, ASwitchingReceiverTakesNoDamageAndCannotDie) {
  GroundDamageReceiver& r = Ground("hero", 5.0f);
  r.isSwitch = true;
  // 50 damage against 5 health would kill ten times over, so unchanged health can only come from
  // the switch flag.
  world.SendMessage(r.Object(), "ApplyDamage", 50);
  EXPECT_FLOAT_EQ(r.HP, 5.0f);
  EXPECT_EQ(Kills(), 0);
}

// Only health below zero blocks a hit. From 5, the first hit leaves 0 and counts; the second still
// passes at 0, leaves -5 and counts again; the third finds -5 and changes nothing. No step runs in
// between, so the receiver stays in place throughout.
TEST_F(LevelDamageTest, ASecondHitAtZeroHealthCountsAgainButBelowZeroIsIgnored) {
  GroundDamageReceiver& r = Ground("soldier", 5.0f);
  world.SendMessage(r.Object(), "ApplyDamage", 5);
  EXPECT_FLOAT_EQ(r.HP, 0.0f);
  EXPECT_EQ(Kills(), 1);
  world.SendMessage(r.Object(), "ApplyDamage", 5);  // the same frame: still there
  EXPECT_FLOAT_EQ(r.HP, -5.0f);
  EXPECT_EQ(Kills(), 2);
  world.SendMessage(r.Object(), "ApplyDamage", 5);
  EXPECT_FLOAT_EQ(r.HP, -5.0f);
  EXPECT_EQ(Kills(), 2);
}

TEST_F(LevelDamageTest, TheHerosDeathCountsAndRemovesThePlayerObject) {
  engine::SceneObject& player = world.CreateObject("Player");
  player.SetTag("Player");
  player.Add<weapons::GroundWeaponController>();
  // The receiver sits on a child while the weapon controller is on the parent, so the death has to
  // remove the parent, not just the body.
  GroundDamageReceiver& r = Ground("body", 10.0f, &player);
  engine::SceneObject& effect = world.CreateTemplate("Explosion");
  r.Effect = engine::TemplateRef(&effect);
  r.Object().GetTransform().SetPosition({1, 2, 3});

  world.SendMessage(r.Object(), "ApplyDamage", 10);
  EXPECT_EQ(Kills(), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"body 10", "body dead"}));
  engine::SceneObject* blast = world.Find("Explosion");
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->GetTransform().Position(), glm::vec3(1, 2, 3));
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1 instead of the components.
  EXPECT_NEAR(
      std::abs(glm::dot(blast->GetTransform().Rotation(), engine::EulerToQuat({270, 0, 0}))), 1.0f,
      1e-5f);
  const engine::ObjectRef playerRef(&player);
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(playerRef);
}

// The counterpart of the hero's death: this parent has no weapon controller, so the barrel goes
// alone and its parent stays.
TEST_F(LevelDamageTest, AReceiverWithoutAControllerTakesItsOwnObject) {
  engine::SceneObject& parent = world.CreateObject("barrels");
  GroundDamageReceiver& r = Ground("barrel", 1.0f, &parent);
  r.ApplyDamage(1);
  const engine::ObjectRef barrel(&r.Object());
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(barrel);
  EXPECT_NE(world.Find("barrels"), nullptr);
  EXPECT_EQ(Kills(), 1);
}

TEST_F(LevelDamageTest, OnlyAFirstUnpooledEnemyFlightDeathCounts) {
  struct Case {
    const char* tag;
    bool pooled;
    int kills;
  };
  world.CreateObject("pool").Add<weapons::ObjectPool>();
  engine::SceneObject& jet = world.CreateTemplate("jet");
  jet.Add<DamageLog>();
  jet.Add<FlightDamageReceiver>().HP = 10;
  for (const Case& c : {Case{"Enemy", false, 1}, Case{"Untagged", false, 0},
                        Case{"Player", false, 0}, Case{"Enemy", true, 0}}) {
    GameManager::ResetInstanceForTests();
    jet.SetTag(c.tag);
    // The component goes on the shared template and stays there, so the pooled case has to come
    // last; an unpooled case after it would copy a jet that carries it too.
    if (c.pooled && !jet.Get<weapons::PooledObject>()) jet.Add<weapons::PooledObject>();
    engine::SceneObject* copy =
        c.pooled ? weapons::ObjectPool::Find(world)->Spawn(jet, {0, 0, 0}, {1, 0, 0, 0})
                 : world.CreateCopy(jet);
    auto* r = copy->Get<FlightDamageReceiver>();
    r->ApplyDamage(10);
    // Zero health still lets a hit through, so the next call is a real second death. The "Enemy"
    // case must stay at one kill, unlike a ground receiver, which counts twice.
    r->HP = 0;  // a second death in the same frame
    r->ApplyDamage(1);
    EXPECT_EQ(Kills(), c.kills) << c.tag << (c.pooled ? " pooled" : "");
    // Checked before the step: the pooled jet is switched off at once, while the unpooled one is
    // still active until the step removes it.
    EXPECT_EQ(copy->ActiveSelf(), !c.pooled) << "a pooled jet goes back to its pool";
    world.Step(1.0f / 60.0f);
  }
}

TEST_F(LevelDamageTest, AFlightDeathHandsItsSpeedToTheWreckSaysOnDeadAndRemovesTheJet) {
  struct Case {
    const char* name;
    bool poolGone;  // made by a pool that no longer exists: nowhere to go back to, no kill
    bool jetBody;   // without one there is no speed to hand over
    int kills;
  };
  for (const Case& c : {Case{"unpooled", false, true, 1}, Case{"pool gone", true, true, 0},
                        Case{"no body", false, false, 1}}) {
    GameManager::ResetInstanceForTests();
    lines.clear();
    engine::SceneObject& wreck = world.CreateTemplate("wreck");
    wreck.Add<physics::Body>().useGravity = false;
    engine::SceneObject& jet = world.CreateTemplate("jet");
    jet.SetTag("Enemy");
    jet.Add<DamageLog>();
    if (c.jetBody) jet.Add<physics::Body>().useGravity = false;
    auto& receiver = jet.Add<FlightDamageReceiver>();
    receiver.HP = 10;
    receiver.Effect = engine::TemplateRef(&wreck);
    engine::SceneObject* copy = nullptr;
    if (c.poolGone) {
      engine::SceneObject& pool = world.CreateObject("pool");
      jet.Add<weapons::PooledObject>();
      copy = pool.Add<weapons::ObjectPool>().Spawn(jet, {0, 0, 0}, {1, 0, 0, 0});
      world.Destroy(pool);
      // The step completes the pool's destruction, so the jet dies with its pool already gone.
      world.Step(1.0f / 60.0f);
    } else {
      copy = world.CreateCopy(jet);
    }
    const engine::ObjectRef alive(copy);
    // Without a body on the jet the wreck's own body keeps its rest velocity, hence the expected
    // zero.
    const glm::vec3 speed = c.jetBody ? glm::vec3(5, 0, 10) : glm::vec3(0);
    if (c.jetBody) copy->Get<physics::Body>()->SetVelocity(speed);

    copy->Get<FlightDamageReceiver>()->ApplyDamage(10);
    EXPECT_EQ(Kills(), c.kills) << c.name;
    // ApplyDamage is called on the receiver itself and not sent as a message, so the log holds no
    // damage line, only the death.
    EXPECT_EQ(lines, std::vector<std::string>{copy->Name() + " dead"}) << c.name;
    engine::SceneObject* spawned = world.Find("wreck");
    ASSERT_NE(spawned, nullptr) << c.name;
    EXPECT_EQ(spawned->Get<physics::Body>()->Velocity(), speed) << c.name;
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(alive) << c.name;
    // Removes this round's wreck so that the next round's Find cannot return it.
    world.Destroy(*spawned);
    world.Step(1.0f / 60.0f);
  }
}

class LevelSixDamage : public LevelDamageTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelSixDamage, ReachesParentsOnlyInLandLevelSixInEachHooksOrder) {
  const int level = GetParam();
  ProgressStore::SetCurrentLevelNumber(level);
  ProgressStore::SetCurrentLevelNumberM3(6);  // the water level plays no part
  GroundDamageReceiver& boss = Ground("boss", 1000.0f);
  GroundDamageReceiver& arm = Ground("arm", 1000.0f, &boss.Object());
  // Two units from the shot, inside its explosion radius of 3. Only the arm has a collider, so the
  // boss can be hurt only through its child.
  arm.Object().GetTransform().SetPosition({0, 0, 2});
  arm.Object().Add<physics::BoxCollider>();

  GroundProjectile& shot = Shot({0, 0, 0}, true);
  hooks.ExplosionDamageHook(shot);
  const std::vector<std::string> exploded = lines;
  lines.clear();
  hooks.HitDamageHook(shot, arm.Object());

  if (level == 6) {
    // In level six each hook damages the arm alone once and the arm with its parent once, but in
    // opposite order: the explosion goes up the parents first, the direct hit last. That makes
    // four hits on the arm, 1000 - 4 * 10 = 960, and two on the boss, 980.
    EXPECT_EQ(exploded, (std::vector<std::string>{"arm 10", "boss 10", "arm 10"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"arm 10", "arm 10", "boss 10"}));
    EXPECT_FLOAT_EQ(arm.HP, 960.0f);
    EXPECT_FLOAT_EQ(boss.HP, 980.0f);
  } else {
    // In other levels each hook lands one hit on the arm, 1000 - 2 * 10 = 980, and the boss is
    // untouched.
    EXPECT_EQ(exploded, (std::vector<std::string>{"arm 10"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"arm 10"}));
    EXPECT_FLOAT_EQ(arm.HP, 980.0f);
    EXPECT_FLOAT_EQ(boss.HP, 1000.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(LandLevels, LevelSixDamage, ::testing::Values(1, 2, 3, 4, 5, 6),
                         [](const auto& param) { return "Level" + std::to_string(param.param); });

TEST_F(LevelDamageTest, AnExplosionSkipsIgnoredTagsButNotItsOwnAndPushesBodies) {
  GroundDamageReceiver& enemy = Ground("enemy", 100.0f);
  enemy.Object().SetTag("Enemy");
  enemy.Object().Add<physics::BoxCollider>();
  GroundDamageReceiver& ally = Ground("ally", 100.0f);
  ally.Object().SetTag("Player");
  ally.Object().Add<physics::BoxCollider>();
  engine::SceneObject& crate = world.CreateObject("crate");
  crate.GetTransform().SetPosition({0, 0, 3});  // level with the blast
  crate.SetTag("Enemy");
  crate.Add<physics::BoxCollider>();
  // Gravity in the step below would cut the upward speed and spoil the ratio checked at the end.
  crate.Add<physics::Body>().useGravity = false;

  GroundProjectile& shot = Shot({0, 0, 1}, true);
  // The shot shares the enemy's tag while only "Player" is ignored, so the enemy's loss of 10
  // shows that a matching tag gives no protection.
  shot.Object().SetTag("Enemy");
  shot.IgnoreTag = {"Player"};
  shot.ExplosionForce = 100.0f;
  hooks.ExplosionDamageHook(shot);
  EXPECT_FLOAT_EQ(enemy.HP, 90.0f) << "the projectile's own tag is no shield";
  EXPECT_FLOAT_EQ(ally.HP, 100.0f);
  world.Step(1.0f / 50.0f);
  // Pushed away from 3 units below the blast: 3 up for every 2 along.
  const glm::vec3 velocity = crate.Get<physics::Body>()->Velocity();
  EXPECT_GT(velocity.z, 0.0f);
  // The crate is at z 3 and the blast at z 1, so it lies 2 along and 3 above the push's origin: 3
  // / 2 = 1.5. A ratio does not depend on the body's mass or the size of the force.
  EXPECT_NEAR(velocity.y / velocity.z, 1.5f, 1e-3f);
}

// No hook is called by hand here: the shot has to reach them through the world's service. Its
// damage equals the enemy's health, so one hit kills, and a count of exactly 1 also rules out a
// second counted hit.
TEST_F(LevelDamageTest, AFlyingShotCarriesItsDamageIntoAReceiverThroughTheLevelsRules) {
  GroundDamageReceiver& enemy = Ground("enemy", 10.0f);
  enemy.Object().SetTag("Enemy");
  enemy.Object().GetTransform().SetPosition({0, 0, 5});
  enemy.Object().Add<physics::BoxCollider>();
  engine::SceneObject& shot = world.CreateTemplate("shot");
  auto& p = shot.Add<GroundProjectile>();
  p.Damage = 10;
  p.Speed = 100.0f;
  world.CreateCopy(shot, {0, 0, 0}, {1, 0, 0, 0});
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 50.0f);
  EXPECT_EQ(Kills(), 1);
  EXPECT_EQ(world.Find("enemy"), nullptr);
}

}  // namespace
}  // namespace game
