#include "enemies/AILookUpdated.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TurretFixture.h"
#include "enemies/AILookBoat.h"

namespace game {
namespace {

// A turret at the origin facing +z with a launcher on its object, stopped in time so that it
// keeps the heading it starts with.
class AILookUpdatedTest : public TurretTest {
 protected:
  AILookUpdatedTest() { world.SetTimeScale(0.0f); }

  engine::SceneObject& turretObject = world.CreateObject("Turret");
  AILookUpdated& turret = turretObject.Add<AILookUpdated>();
  weapons::GroundLauncher& gun = Gun(turretObject);
};

// The cosine between +z and the way to (x, 0, 9), as the turret computes it.
float AimCosine(float x) {
  return glm::dot(glm::normalize(glm::vec3(x, 0.0f, 9.0f)), glm::vec3(0.0f, 0.0f, 1.0f));
}

// An x for which the way to (x, 0, 9) lies at a cosine of exactly 0.9 from +z.
float XAtCosineNinetenths() {
  float x = std::sqrt(19.0f);
  for (int i = 0; i < 400 && AimCosine(x) != 0.9f; ++i) {
    x = std::nextafter(x, AimCosine(x) > 0.9f ? 10.0f : 0.0f);
  }
  return x;
}

TEST_F(AILookUpdatedTest, FiresOnlyWhileTheTargetLiesAboveACosineOfNineTenths) {
  const float edge = XAtCosineNinetenths();
  ASSERT_EQ(AimCosine(edge), 0.9f);
  float inside = edge;
  while (AimCosine(inside) <= 0.9f) inside = std::nextafter(inside, 0.0f);

  struct Case {
    const char* name;
    glm::vec3 position;
    int shots;  // in 10 frames of tracking
  };
  for (const Case& c :
       {Case{"exactly at 0.9", {edge, 0, 9}, 0}, Case{"just above 0.9", {inside, 0, 9}, 10},
        Case{"straight ahead", {0, 0, 9}, 10}, Case{"behind", {0, 0, -9}, 0}}) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& enemy = Thing("Enemy", c.position);
    turret.target = {};
    Frames(1);  // finds it
    ASSERT_EQ(turret.target.Get(), &enemy);
    const int before = Shots(gun);
    Frames(10);
    EXPECT_EQ(Shots(gun) - before, c.shots);
    world.Destroy(enemy);
    Frames(1);
  }
}

TEST_F(AILookUpdatedTest, AimsFromWhereItStands) {
  turretObject.GetTransform().SetPosition({0.0f, 0.0f, 100.0f});
  Thing("Enemy", {0.0f, 0.0f, 90.0f});  // behind it, though ahead of the origin
  Frames(10);
  EXPECT_EQ(Shots(gun), 0);
}

TEST_F(AILookUpdatedTest, KeepsPullingTheTriggerWhileTimeStandsStill) {
  Thing("Enemy", {0.0f, 0.0f, 20.0f});
  Frames(1);
  Frames(500);
  EXPECT_EQ(Shots(gun), 500);
  EXPECT_TRUE(turret.target);
}

TEST_F(AILookUpdatedTest, TakesTheLauncherOnItsObjectOnItsFirstFrame) {
  EXPECT_FALSE(turret.weapon);
  Frames(1);
  EXPECT_EQ(turret.weapon.Get(), &gun);
}

TEST_F(AILookUpdatedTest, TheLauncherFiresAtItsOwnRate) {
  world.SetTimeScale(1.0f);
  gun.FireRate = 0.25f;
  Thing("Enemy", {0.0f, 0.0f, 20.0f});
  Frames(1 + 64);
  EXPECT_EQ(Shots(gun), 4);
}

TEST_F(TurretTest, ATurretWithoutALauncherOnlyTurns) {
  auto& turret = world.CreateObject("Turret").Add<AILookUpdated>();
  Thing("Enemy", {0.0f, 0.0f, 20.0f});
  Frames(10);
  EXPECT_TRUE(turret.target);
  EXPECT_FALSE(turret.weapon);
}

TEST_F(TurretTest, ABoatsGunMountNeverFiresALauncherBesideIt) {
  engine::SceneObject& mount = world.CreateObject("Mount");
  mount.Add<AILookBoat>();
  const weapons::GroundLauncher& gun = Gun(mount);
  Thing("Enemy", {0.0f, 0.0f, 20.0f});
  Frames(64);
  EXPECT_EQ(Shots(gun), 0);
}

}  // namespace
}  // namespace game
