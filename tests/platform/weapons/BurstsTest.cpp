// The flashes the kit leaves for the front end: what each shot, hit, blast and death shows, and
// how long the ring keeps them.

#include "WeaponsFixture.h"
#include "platform/weapons/Bursts.h"

namespace weapons {
namespace {

// Puts a ring of its own in the world, so what the kit's weapons add while a test steps the world
// can be read back from `bursts`.
class BurstsTest : public WeaponsTest {
 protected:
  BurstsTest() { world.Provide(&bursts); }

  // Age is judged by the world's game time, so the result changes as frames pass and the calls
  // must come right after the moment under test.
  std::vector<Burst> Live() const {
    std::vector<Burst> live;
    bursts.ForEachLive(world.Time().time, [&](const Burst& b, float) { live.push_back(b); });
    return live;
  }
  size_t Count(BurstKind kind) const {
    size_t n = 0;
    for (const Burst& b : Live()) n += b.kind == kind ? 1 : 0;
    return n;
  }

  Bursts bursts;
};

// The muzzle is turned 90 degrees about y, which swings its forward from +z to +x; hence a
// direction x of 1. The four frames afterwards make 0.08 s, longer than the flash lives.
TEST_F(BurstsTest, AShotFlashesAtTheMuzzleTheWayItLeaves) {
  engine::SceneObject& hero = world.CreateObject("hero");
  engine::SceneObject& muzzle = world.CreateObject("muzzle", &hero);
  muzzle.GetTransform().SetPosition({1, 2, 3});
  muzzle.GetTransform().SetEulerAngles({0, 90, 0});
  GroundLauncher& gun = Gun(hero, ShotTemplate(10));
  gun.MissilePoint = engine::ObjectRef(&muzzle);
  ASSERT_TRUE(gun.Shoot());
  const std::vector<Burst> live = Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0].kind, BurstKind::MuzzleFlash);
  EXPECT_NEAR(glm::distance(live[0].position, glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
  EXPECT_NEAR(live[0].direction.x, 1.0f, 1e-4f) << "facing the muzzle's forward";
  EXPECT_FALSE(gun.Shoot()) << "within the fire interval";
  EXPECT_EQ(Live().size(), 1u) << "no shot, no flash";
  Frames(4);
  EXPECT_EQ(Count(BurstKind::MuzzleFlash), 0u) << "a flash lasts a few hundredths of a second";
}

// Each shot does 10 damage, so 100 HP survives and 5 HP does not. A bullet leaves one spark and a
// rocket one explosion in its place; a death adds one more explosion, which gives the rocket that
// kills its two.
TEST_F(BurstsTest, AHitSparksABlastShowsItsReachAndADeathBlowsUp) {
  struct Case {
    const char* what;
    bool explosive;
    float hp;
    size_t sparks, explosions;
  };
  for (const Case& c : {Case{"a bullet that hurts", false, 100.0f, 1, 0},
                        Case{"a bullet that kills", false, 5.0f, 1, 1},
                        Case{"a rocket that hurts", true, 100.0f, 0, 1},
                        Case{"a rocket that kills", true, 5.0f, 0, 2}}) {
    // A new ring for each case keeps flashes of the last one out of the counts. It has to outlive
    // the frames stepped while the world points at it, so those run inside the loop body.
    Bursts fresh;
    world.Provide(&fresh);
    const engine::ObjectRef target(&Target("enemy", {0, 0, 5}, c.hp).Object());
    engine::SceneObject& shot = ShotTemplate(10, c.explosive);
    shot.Get<GroundProjectile>()->ExplosionRadius = 4.0f;
    world.CreateCopy(shot, {0, 0, 0}, {1, 0, 0, 0});
    // Ten frames are 0.2 s: the shot needs about 0.1 s for the 5 units, and its flashes must still
    // be alive when counted.
    Frames(10);
    size_t sparks = 0, explosions = 0;
    fresh.ForEachLive(world.Time().time, [&](const Burst& b, float) {
      sparks += b.kind == BurstKind::Spark ? 1 : 0;
      explosions += b.kind == BurstKind::Explosion ? 1 : 0;
      if (b.kind == BurstKind::Spark) {
        // The shot flies along +z, so a spark thrown back at the shooter points along -z.
        EXPECT_LT(b.direction.z, -0.99f) << "back off the hit";
      }
    });
    EXPECT_EQ(sparks, c.sparks) << c.what;
    EXPECT_EQ(explosions, c.explosions) << c.what;
    // A killed target is already gone and its reference gives null; a survivor is removed here so
    // that it does not stop the next case's shot.
    if (engine::SceneObject* left = target.Get()) world.Destroy(*left);
    Frames(60);
  }
  // The last `fresh` has gone out of scope, so the world is pointed back at a ring that still
  // exists.
  world.Provide(&bursts);
}

// The copy is made directly, without a launcher, so no muzzle flash can blur the result. Its 0.1 s
// of life ends well within the 0.4 s stepped.
TEST_F(BurstsTest, AShotThatRunsOutOfTimeVanishesWithoutAFlash) {
  engine::SceneObject& shot = ShotTemplate(10);
  shot.Get<GroundProjectile>()->LifeTime = 0.1f;
  world.CreateCopy(shot, {0, 0, 0}, {1, 0, 0, 0});
  Frames(20);
  EXPECT_TRUE(Live().empty());
}

TEST_F(BurstsTest, TheRingKeepsTheLatestAndAPausedGameHoldsThem) {
  // The x position numbers the entries from 0. Five more than fit overwrite numbers 0 to 4, so 5
  // is the smallest left.
  for (size_t i = 0; i < Bursts::kCapacity + 5; ++i) {
    bursts.Add(BurstKind::Explosion, {static_cast<float>(i), 0, 0}, {0, 0, 1}, 1.0f, 0.0);
  }
  std::vector<float> xs;
  bursts.ForEachLive(0.1, [&](const Burst& b, float through) {
    xs.push_back(b.position.x);
    EXPECT_NEAR(through, 0.1f / Bursts::kExplosionLife, 1e-4f);
  });
  ASSERT_EQ(xs.size(), Bursts::kCapacity);
  EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 5.0f) << "the oldest five gave way";

  // At a time scale of 0 the 50 frames add nothing to game time and the spark's age stays 0; at a
  // scale of 1 the same 50 frames are a second, which outlasts it.
  world.SetTimeScale(0.0f);
  bursts.Add(BurstKind::Spark, {}, {0, 0, 1}, 1.0f, world.Time().time);
  Frames(50);
  EXPECT_EQ(Count(BurstKind::Spark), 1u) << "game time stands still";
  world.SetTimeScale(1.0f);
  Frames(50);
  EXPECT_EQ(Count(BurstKind::Spark), 0u);
}

}  // namespace
}  // namespace weapons
