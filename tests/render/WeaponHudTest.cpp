// Where the launchers' HUD goes on the picture, worked out without drawing: a crosshair where
// each shown launcher aims and a lock-on box on each target it has in sight.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/WorldFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/weapons/Launcher.h"
#include "render/WeaponHud.h"

namespace render {
namespace {

// Computes crosshair and lock-on positions for launchers in a world and compares them with a
// projection worked out by hand. The fixture supplies the camera, Plan turns the world's present
// state into a list of markers, and Expected gives the picture point for a place in the world.
// Positions are in picture units with y running down from the top. Tests that need a target run at
// least one frame first, because a launcher takes its target while the world runs, not while the
// HUD is planned.
constexpr glm::vec2 kPicture{1280.0f, 720.0f};

// A camera at the origin looking down +z with a 60-degree view, so a point (x, y, z) lands
// x / (z tan 30 x 16/9) half-widths right of the centre and y / (z tan 30) half-heights up.
class WeaponHudTest : public engine::WorldTest {
 protected:
  WeaponHudTest() { world.CreateObject("camera").Add<graphics::Camera>().fieldOfView = 60.0f; }

  // Looks the camera up again on each call and needs one in the world, which the constructor sees
  // to. The view is optional because the planner also accepts having none.
  std::optional<CameraView> View() {
    return ViewThrough(*world.FindBehaviour<graphics::Camera>(), kPicture.x / kPicture.y);
  }
  WeaponHud Plan() { return PlanWeaponHud(world, View(), kPicture); }

  // For (5, 2, 20) the half-height at that depth is 20 tan 30 = 11.55 and the half-width 20.53,
  // which gives about (795.9, 297.6). The point must be in front of the camera, as z is divided
  // by.
  static glm::vec2 Expected(glm::vec3 p) {
    const float t = std::tan(glm::radians(30.0f));
    return {640.0f + p.x / (p.z * t * 16.0f / 9.0f) * 640.0f, 360.0f - p.y / (p.z * t) * 360.0f};
  }

  weapons::GroundLauncher& Launcher(const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
    engine::SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(at);
    auto& launcher = object.Add<weapons::GroundLauncher>();
    // With seeking on and a reach of 100, the enemies these tests place about 20 ahead can be
    // picked up.
    launcher.Seeker = true;
    launcher.DistanceLock = 100.0f;
    return launcher;
  }
  engine::SceneObject& Enemy(glm::vec3 at) {
    engine::SceneObject& enemy = world.CreateObject("enemy");
    enemy.SetTag("Enemy");
    enemy.GetTransform().SetPosition(at);
    return enemy;
  }
};

void ExpectNear(glm::vec2 found, glm::vec2 expected) {
  EXPECT_NEAR(found.x, expected.x, 0.5f);
  EXPECT_NEAR(found.y, expected.y, 0.5f);
}

TEST_F(WeaponHudTest, EveryShownLauncherHasItsOwnCrosshairWhereItAims) {
  Launcher("left", {-2, 0, 0});
  weapons::GroundLauncher& right = Launcher("right", {2, 1, 0});
  right.GetTransform().SetRotation(glm::angleAxis(glm::radians(5.0f), glm::vec3(0, 1, 0)));
  Launcher("hidden").ShowCrosshair = false;
  const WeaponHud hud = Plan();
  ASSERT_EQ(hud.crosshairs.size(), 2u);
  // The launcher aims parallel to the camera from 2 to its left, and its aim is taken 100 ahead.
  // The offset shrinks to about 12 units there, so the crosshair lands near x = 627.5.
  ExpectNear(hud.crosshairs[0], Expected({-2, 0, 100}));
  const glm::vec3 aim =
      glm::vec3(2, 1, 0) +
      glm::angleAxis(glm::radians(5.0f), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 100);
  // Five degrees to the right moves the aim about 8.7 sideways at 100, plus the launcher's own 2.
  // That projects to x of about 707, just past the 700 checked below.
  ExpectNear(hud.crosshairs[1], Expected(aim));
  EXPECT_GT(hud.crosshairs[1].x, 700.0f) << "turned right, it aims right of the centre";
}

TEST_F(WeaponHudTest, TheCrosshairFollowsTheMuzzleAndLeavesOutAnAimBehindTheCamera) {
  weapons::GroundLauncher& gun = Launcher("gun");
  engine::SceneObject& muzzle = world.CreateObject("muzzle");
  muzzle.GetTransform().SetPosition({0, -3, 0});
  gun.MissilePoint = engine::ObjectRef(&muzzle);
  // The gun stays at the origin while the muzzle is 3 lower, so a crosshair about 19 units below
  // the centre shows that the aim starts from the muzzle.
  ExpectNear(Plan().crosshairs.at(0), Expected({0, -3, 100}));
  // Half a turn puts the aim at z = -100. Dividing by that depth would still give a point on the
  // picture, so the planner has to leave it out by its sign.
  muzzle.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  EXPECT_TRUE(Plan().crosshairs.empty());
}

TEST_F(WeaponHudTest, WithoutACameraTheCrosshairSitsAtTheCentreAndNoTargetIsMarked) {
  weapons::GroundLauncher& gun = Launcher("gun", {3, 0, 0});
  Enemy({3, 0, 20});
  Frames(1);
  // Makes sure a target is held, so that the empty list of locks below comes from the missing view
  // and not from a launcher that found nothing.
  ASSERT_TRUE(gun.Target.Get());
  const WeaponHud hud = PlanWeaponHud(world, std::nullopt, kPicture);
  ASSERT_EQ(hud.crosshairs.size(), 1u);
  ExpectNear(hud.crosshairs[0], kPicture * 0.5f);
  EXPECT_TRUE(hud.locks.empty());
}

TEST_F(WeaponHudTest, TheLockOnBoxSitsOnTheTargetAndShowsTheLockBuildingUp) {
  weapons::GroundLauncher& gun = Launcher("gun");
  gun.TimeToLock = 1.0f;
  Enemy({5, 2, 20});
  Frames(1);
  WeaponHud hud = Plan();
  ASSERT_EQ(hud.locks.size(), 1u);
  ExpectNear(hud.locks[0].centre, Expected({5, 2, 20}));
  EXPECT_TRUE(hud.locks[0].timed);
  EXPECT_FALSE(hud.locks[0].locked);
  // One frame of the one-second lock has passed at most, and the margin allows for its length.
  EXPECT_NEAR(hud.locks[0].progress, 0.0f, 0.02f);
  RunSeconds(0.5f);
  EXPECT_NEAR(Plan().locks.at(0).progress, 0.5f, 0.02f);
  // Brings the total to about 1.1 seconds, past the time to lock, so the progress must stop at 1
  // and not run over.
  RunSeconds(0.6f);
  hud = Plan();
  EXPECT_TRUE(hud.locks.at(0).locked);
  EXPECT_FLOAT_EQ(hud.locks[0].progress, 1.0f);
}

TEST_F(WeaponHudTest, ALauncherThatLocksAtOnceShowsNoProgress) {
  Launcher("gun").TimeToLock = 0.0f;
  Enemy({0, 0, 20});
  Frames(1);
  const LockMarker lock = Plan().locks.at(0);
  EXPECT_TRUE(lock.locked);
  EXPECT_FALSE(lock.timed);
}

// One change to a launcher that already holds a target, with the number of crosshairs and lock-on
// boxes that should remain. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct HudCase {
  const char* name;
  std::function<void(weapons::Launcher&, engine::SceneObject& target, engine::World&)> change;
  size_t crosshairs;
  size_t locks;
};

class WeaponHudCases : public WeaponHudTest, public ::testing::WithParamInterface<HudCase> {};

TEST_P(WeaponHudCases, OnlyTheFlagsSetOnAShownLauncherDrawWhileTheGameRuns) {
  weapons::GroundLauncher& gun = Launcher("gun");
  engine::SceneObject& target = Enemy({0, 0, 20});
  Frames(1);
  ASSERT_TRUE(gun.Target.Get());
  // No frame runs between the change and the plan. The launcher may still hold the target it took
  // before, so the planner itself has to notice the new state.
  GetParam().change(gun, target, world);
  const WeaponHud hud = Plan();
  EXPECT_EQ(hud.crosshairs.size(), GetParam().crosshairs);
  EXPECT_EQ(hud.locks.size(), GetParam().locks);
}

// The two numbers are crosshairs, then locks. Switching off the launcher or stopping the clock
// removes both, while reloading or losing sight of the target removes the box and keeps the
// crosshair.
INSTANTIATE_TEST_SUITE_P(
    Launchers, WeaponHudCases,
    ::testing::Values(
        HudCase{"BothFlags", [](auto&, auto&, auto&) {}, 1, 1},
        HudCase{"CrosshairOff", [](auto& l, auto&, auto&) { l.ShowCrosshair = false; }, 0, 1},
        HudCase{"HudOff", [](auto& l, auto&, auto&) { l.ShowHUD = false; }, 1, 0},
        HudCase{"NotSelected", [](auto& l, auto&, auto&) { l.Active = false; }, 0, 0},
        HudCase{"Disabled", [](auto& l, auto&, auto&) { l.SetEnabled(false); }, 0, 0},
        HudCase{"ObjectInactive", [](auto& l, auto&, auto&) { l.Object().SetActive(false); }, 0, 0},
        HudCase{"GameStopped", [](auto&, auto&, auto& w) { w.SetTimeScale(0.0f); }, 0, 0},
        HudCase{"Reloading", [](auto& l, auto&, auto&) { l.Reloading = true; }, 1, 0},
        HudCase{"TargetGone", [](auto&, auto& enemy, auto&) { enemy.SetActive(false); }, 1, 0},
        HudCase{"TargetBehindTheCamera",
                [](auto&, auto& enemy, auto&) {
                  // Directly behind the camera, where the projection alone would put the box at
                  // the picture's centre.
                  enemy.GetTransform().SetPosition({0, 0, -20});
                },
                1, 0},
        HudCase{"TargetOffThePicture",
                [](auto&, auto& enemy, auto&) {
                  // In front, but 60 / 20.53, about 2.9 half-widths to the right, where the
                  // picture ends at 1.
                  enemy.GetTransform().SetPosition({60, 0, 20});
                },
                1, 0}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace render
