/*
 * Drives the gun handle through simulated buttons and whole frames, then counts the shots of each
 * launcher. The handle finds its weapon controller on the first frame, so the tests run one before
 * pressing anything. On the touch path each joystick button fires its own launcher; on the desktop
 * path, taken when MobileController is false, Fire1 fires the current launcher and Fire2 switches
 * to the next.
 */
#include "arms/GunHandle.h"

#include "HeroWeaponsFixture.h"

namespace game {
namespace {

class GunHandleTest : public HeroWeaponsTest {
 protected:
  // A hero whose ground weapon controller sits on a child, with two launchers.
  engine::SceneObject& Hero() {
    engine::SceneObject& hero = world.CreateObject("hero");
    engine::SceneObject& arms = world.CreateObject("arms", &hero);
    auto& controller = arms.Add<weapons::GroundWeaponController>();
    // The order of adding fixes the indices used throughout: At(0) is the gun and At(1) the
    // rockets.
    controller.WeaponLists.emplace_back(&Launcher<weapons::GroundLauncher>("gun", &arms));
    controller.WeaponLists.emplace_back(&Launcher<weapons::GroundLauncher>("rockets", &arms));
    arms.Add<weapons::FlightWeaponController>();  // the other variant is not taken
    hero.Add<GunHandleGround>();
    return hero;
  }
  // Works only for a hero built by Hero(), as neither the child nor the component is checked for
  // null.
  static weapons::GroundWeaponController& Controller(engine::SceneObject& hero) {
    return *hero.FindChild("arms")->Get<weapons::GroundWeaponController>();
  }
};

TEST_F(GunHandleTest, FindsTheFirstControllerOfItsVariantOnTheFirstFrame) {
  engine::SceneObject& hero = Hero();
  Frames(1);
  EXPECT_EQ(hero.Get<GunHandleGround>()->weapon.Get(), &Controller(hero));

  engine::SceneObject& pilot = world.CreateObject("pilot");
  auto& plane = pilot.Add<GunHandlePlane>();
  Frames(1);
  // The pilot has no controller at all, so the reference stays empty, and pressing fire must then
  // do nothing.
  EXPECT_FALSE(plane.weapon);
  joystick.SetButton("Fire1", true);
  Frames(2);  // nothing to fire, nothing breaks
}

TEST_F(GunHandleTest, BothOnScreenButtonsFireBothLaunchersAndLeaveTheSecondCurrent) {
  engine::SceneObject& hero = Hero();
  Frames(1);
  joystick.SetButton("Fire1", true);
  joystick.SetButton("Fire2", true);
  Frames(1);
  auto& controller = Controller(hero);
  EXPECT_EQ(Fired(*controller.At(0)), 1);
  EXPECT_EQ(Fired(*controller.At(1)), 1);
  // Fire2 is handled after Fire1, so the launcher it picks is the one left current.
  EXPECT_EQ(controller.CurrentWeapon, 1);
  input.SetButton("Fire1", true);  // the engine's buttons count only off the touch path
  joystick.SetButton("Fire1", false);
  joystick.SetButton("Fire2", false);
  // Half a second with only the engine's Fire1 held must add no shots.
  Frames(30);
  EXPECT_EQ(Fired(*controller.At(0)), 1);
  EXPECT_EQ(Fired(*controller.At(1)), 1);
}

TEST_F(GunHandleTest, AHeldButtonAsksEveryFrameAndTheFireRateDecides) {
  engine::SceneObject& hero = Hero();
  Controller(hero).At(0)->FireRate = 0.5f;
  Frames(1);
  joystick.SetButton("Fire1", true);
  Frames(60);  // one second
  // With 0.5 seconds between shots, the first goes at once and the second about 30 frames later; a
  // third would be due only as the second runs out.
  EXPECT_EQ(Fired(*Controller(hero).At(0)), 2);
}

TEST_F(GunHandleTest, TheDesktopPathFiresTheCurrentLauncherAndSwitchesEveryFrame) {
  // Set before the first frame, so the handle never runs on the touch path in this test.
  GameManager::Instance().MobileController = false;
  engine::SceneObject& hero = Hero();
  auto& controller = Controller(hero);
  Frames(1);
  input.SetButton("Fire1", true);
  Frames(1);
  EXPECT_EQ(Fired(*controller.At(0)), 1);
  EXPECT_EQ(controller.CurrentWeapon, 0);
  input.SetButton("Fire1", false);
  input.SetButton("Fire2", true);
  // Holding Fire2 switches once a frame, so an odd number of frames ends on the other launcher.
  Frames(3);
  EXPECT_EQ(controller.CurrentWeapon, 1) << "0 -> 1 -> 0 -> 1";
  EXPECT_TRUE(controller.At(1)->Active);
  EXPECT_FALSE(controller.At(0)->Active);
  joystick.SetButton("Fire1", true);
  Frames(1);
  // Launcher 0 is the one to count, because the joystick's Fire1 would fire it on the touch path
  // even while launcher 1 is current.
  EXPECT_EQ(Fired(*controller.At(0)), 1) << "the joystick counts only on the touch path";
}

}  // namespace
}  // namespace game
