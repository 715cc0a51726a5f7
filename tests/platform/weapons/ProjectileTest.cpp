/*
 * Follows shots from launch to their end: a hit on a receiver or wall, a blast, or a life that
 * runs out. Some tests fire through a launcher, which gives the shot an owner; others copy a
 * template straight into the world to set one field at a time. The copies start at the origin or
 * just above it and fly along +z at 50 units/s, one unit a frame, unless a test changes the speed
 * or gives them a target. Objects that may die are watched through references that turn false,
 * since a plain C++ reference to them would dangle.
 */
#include "WeaponsFixture.h"
#include "platform/physics/Body.h"
#include "platform/physics/SphereCollider.h"
#include "platform/weapons/AimAndFire.h"
#include "platform/weapons/Damage.h"
#include "platform/weapons/WeaponController.h"

namespace weapons {
namespace {

using ProjectileTest = WeaponsTest;

TEST_F(ProjectileTest, ALauncherShotFliesIntoAReceiverAndKillsIt) {
  GroundDamageReceiver& target = Target("enemy", {0, 0, 20}, 30.0f);
  const engine::ObjectRef enemy(&target.Object());
  engine::SceneObject& hero = world.CreateObject("hero");
  hero.Add<physics::BoxCollider>();  // the shot starts inside its own shooter
  hero.Add<GroundWeaponController>();
  GroundLauncher& gun = Gun(hero, ShotTemplate(30));
  gun.Shoot();
  Frames(30);  // 20 units at 50 units/s, and then some
  EXPECT_FALSE(enemy) << "the kit's death removes the object";
  EXPECT_TRUE(world.FindBehaviours<GroundProjectile>().empty()) << "the shot is spent";
  EXPECT_EQ(world.Find("hero"), &hero);
}

// The two fighters share a parent, so a shot that spared its owner's whole tree from the root down
// would miss the neighbour. It spares the rifle and the shooter above it, and takes 30 of the
// neighbour's 100 HP.
TEST_F(ProjectileTest, AShotPassesThroughItsFighterButHitsItsNeighboursInTheSameGroup) {
  engine::SceneObject& group = world.CreateObject("Level1");
  GroundDamageReceiver& shooter = Target("shooter", {0, 0, 0});
  GroundDamageReceiver& neighbour = Target("neighbour", {0, 0, 20});
  shooter.Object().SetParent(&group);
  neighbour.Object().SetParent(&group);
  engine::SceneObject& rifle = world.CreateObject("rifle", &shooter.Object());
  rifle.Add<physics::BoxCollider>();  // the shot starts inside its fighter's own gear
  Gun(rifle, ShotTemplate(30)).Shoot();
  Frames(30);
  EXPECT_EQ(shooter.HP, 100.0f);
  EXPECT_EQ(neighbour.HP, 70.0f);
}

// "Ally" is spared because it is in IgnoreTag, and "Untagged" because it equals the shot's own
// tag. The shot still ends at each target, so being spared damage does not mean being passed
// through.
TEST_F(ProjectileTest, AShotStopsAtWallsButHurtsOnlyWhatItsTagsAllow) {
  struct Case {
    const char* tag;
    float hpAfter;
  };
  for (const Case& c : {Case{"Enemy", 90.0f}, Case{"Ally", 100.0f}, Case{"Untagged", 100.0f}}) {
    GroundDamageReceiver& target = Target(c.tag, {0, 0, 5});
    target.Object().SetTag(c.tag);
    engine::SceneObject& shot = ShotTemplate(10);
    shot.Get<GroundProjectile>()->IgnoreTag = {"Ally"};
    engine::SceneObject* flying = world.CreateCopy(shot, {0, 0, 0}, {1, 0, 0, 0});
    const engine::ObjectRef flyingRef(flying);
    Frames(20);
    EXPECT_FLOAT_EQ(target.HP, c.hpAfter) << c.tag << " (the shot's own tag is Untagged)";
    EXPECT_FALSE(flyingRef) << c.tag;
    // The target goes before the next one is set at the same place, and the frame lets the removal
    // take effect.
    world.Destroy(target.Object());
    Frames(1);
  }
}

TEST_F(ProjectileTest, AnExplosionHurtsEverythingInReachButTheIgnoredAndPushesBodies) {
  GroundDamageReceiver& nearby = Target("nearby", {2, 0, 5});
  GroundDamageReceiver& friendly = Target("friendly", {-2, 0, 5});
  friendly.Object().SetTag("Player");
  GroundDamageReceiver& far = Target("far", {30, 0, 5});
  engine::SceneObject& crate = world.CreateObject("crate");
  crate.GetTransform().SetPosition({0, 0, 5});  // level with the blast: only the lift raises it
  crate.Add<physics::SphereCollider>();
  crate.Add<physics::Body>().useGravity = false;

  engine::SceneObject& shot = ShotTemplate(25, true);
  auto& p = *shot.Get<GroundProjectile>();
  p.IgnoreTag = {"Player"};
  p.ExplosionRadius = 6.0f;
  // At 10 units/s the shot gets about 1 unit along z. From there "nearby" is about 4.5 units away
  // and the crate 4, inside the radius of 6, while "far" is over 30 away.
  p.LifeTime = 0.1f;  // goes off in the air, short of everything
  p.Speed = 10.0f;
  world.CreateCopy(shot, {0, 0, 0}, {1, 0, 0, 0});
  Frames(10);
  // The full 25 is taken in spite of the distance: damage does not fall off towards the edge of
  // the blast.
  EXPECT_FLOAT_EQ(nearby.HP, 75.0f);
  EXPECT_FLOAT_EQ(friendly.HP, 100.0f);
  EXPECT_FLOAT_EQ(far.HP, 100.0f);
  EXPECT_GT(crate.Get<physics::Body>()->Velocity().y, 0.0f);
  EXPECT_GT(crate.Get<physics::Body>()->Velocity().z, 0.0f);
}

// Pushing from (0, -3, 0) towards the crate at (4, 0, 0) gives the direction (4, 3, 0), so the
// velocity rises 3 for every 4 sideways.
TEST_F(ProjectileTest, AnExplosionPushesFromThreeUnitsBelowItsCentre) {
  engine::SceneObject& crate = world.CreateObject("crate");
  crate.GetTransform().SetPosition({4, 0, 0});
  const auto& collider = crate.Add<physics::SphereCollider>();
  // Gravity would pull the y speed down during the step and spoil the ratio.
  crate.Add<physics::Body>().useGravity = false;
  PushWithExplosion(collider, 50.0f, {0, 0, 0}, 10.0f);
  // The push turns into velocity only when the physics steps.
  Frames(1);
  const glm::vec3 velocity = crate.Get<physics::Body>()->Velocity();
  EXPECT_NEAR(velocity.y / velocity.x, 3.0f / 4.0f, 1e-3f);
  EXPECT_NEAR(velocity.z, 0.0f, 1e-5f);
}

// A life of 0.2 s is ten frames: the shot is still flying after five and gone after fifteen. The
// ASSERT guards the line that reads its position.
TEST_F(ProjectileTest, AShotWithoutATargetVanishesAtTheEndOfItsLife) {
  engine::SceneObject& shot = ShotTemplate(10);
  shot.Get<GroundProjectile>()->LifeTime = 0.2f;
  const engine::ObjectRef flying(world.CreateCopy(shot, {0, 0, 0}, {1, 0, 0, 0}));
  Frames(5);
  ASSERT_TRUE(flying);
  const float travelled = flying->GetTransform().Position().z;
  EXPECT_GT(travelled, 0.0f);
  Frames(10);
  EXPECT_FALSE(flying);
}

// The target lies 45 degrees to the side, so a shot flying straight on would pass 10 units from
// it. The 40 frames allow 40 units of flight for a distance of about 14, which leaves room for the
// curve.
TEST_F(ProjectileTest, AHomingShotBendsOntoItsTarget) {
  GroundDamageReceiver& target = Target("enemy", {10, 0, 10}, 10.0f);
  const engine::ObjectRef enemy(&target.Object());
  engine::SceneObject& shot = ShotTemplate(10);
  shot.Get<GroundProjectile>()->TurnSpeed = 360.0f;
  engine::SceneObject* flying = world.CreateCopy(shot, {0, 0, 0}, {1, 0, 0, 0});
  // Set on the copy before its first frame, since no launcher is there to hand over a target.
  flying->Get<GroundProjectile>()->Target = enemy;
  Frames(40);
  EXPECT_FALSE(enemy);
}

// A boat's origin sits under the water's surface it floats in: the shot seeks its hull, not its
// origin, and so does not strike the surface short of it.
TEST_F(ProjectileTest, AHomingShotSeeksTheMiddleOfItsTargetsBodyNotItsOrigin) {
  // The surface's top is at y = 0. The boat's origin is at y = -2, and its hull, centred 3 above
  // that, spans 0 to 2 with its middle at 1. From a height of 1.5, a line to the origin would cut
  // the surface at about z = 8.6, well short of the boat at 20.
  engine::SceneObject& surface = world.CreateObject("surface");
  surface.GetTransform().SetPosition({0, -0.5f, 0});
  surface.Add<physics::BoxCollider>().size = {60, 1, 60};
  GroundDamageReceiver& target = Target("boat", {0, -2, 20}, 10.0f);
  auto& hull = *target.Object().Get<physics::BoxCollider>();
  hull.center = {0, 3, 0};
  hull.size = {1, 2, 1};
  const engine::ObjectRef boat(&target.Object());
  engine::SceneObject& shot = ShotTemplate(10);
  shot.Get<GroundProjectile>()->TurnSpeed = 360.0f;
  engine::SceneObject* flying = world.CreateCopy(shot, {0, 1.5f, 0}, {1, 0, 0, 0});
  flying->Get<GroundProjectile>()->Target = boat;
  Frames(40);
  EXPECT_FALSE(boat);
}

TEST_F(ProjectileTest, AimAndFireTurnsAndShootsOnlyWhileEnabled) {
  engine::SceneObject& hero = world.CreateObject("hero");
  hero.SetTag("Player");
  hero.GetTransform().SetPosition({20, 0, 0});
  engine::SceneObject& turret = world.CreateObject("turret");
  auto& aim = turret.Add<AimAndFire>();
  aim.TurnSpeed = 10.0f;
  GroundLauncher& gun = Gun(turret, ShotTemplate(1));
  // Far more rounds than one second uses, so a reload cannot raise the count and hide the shots.
  gun.Ammo = 1000;
  gun.AmmoMax = 1000;

  aim.SetEnabled(false);
  Frames(50);
  EXPECT_EQ(gun.Ammo, 1000);
  EXPECT_NEAR(turret.GetTransform().Forward().z, 1.0f, 1e-4f);

  aim.SetEnabled(true);
  Frames(50);
  EXPECT_NEAR(turret.GetTransform().Forward().x, 1.0f, 1e-2f);
  EXPECT_LT(gun.Ammo, 1000);
  // Nothing here assigns Target; the component finds the object tagged "Player" itself.
  EXPECT_EQ(aim.Target.Get(), &hero);

  aim.SetEnabled(false);
  const int ammo = gun.Ammo;
  Frames(20);
  EXPECT_EQ(gun.Ammo, ammo);
}

}  // namespace
}  // namespace weapons
