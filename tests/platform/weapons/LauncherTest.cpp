/*
 * Checks when a launcher may fire, how it reloads, how a controller picks among several launchers
 * and how a seeker locks on. Tests set a launcher's public fields, step the world in frames of
 * 0.02 s and then read its state, the ammunition left and the tagged shots in the world. Reload
 * progress reaches the tests through a display the fixture provides, which logs the fills in
 * order. Firing works between frames, but reloading and locking on need the world to be stepped.
 */
#include "WeaponsFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/weapons/ReloadDisplay.h"
#include "platform/weapons/WeaponController.h"

namespace weapons {
namespace {

// Records every fill a launcher shows.
class FillLog : public ReloadDisplay {
 public:
  void ShowReload(Launcher&, float fill) override { fills.push_back(fill); }
  std::vector<float> fills;
};

class LauncherTest : public WeaponsTest {
 protected:
  // The type is spelled out because the argument alone is a FillLog pointer, while launchers
  // report to a ReloadDisplay.
  LauncherTest() { world.Provide<ReloadDisplay>(&display); }
  // The template carries the tag too, yet the counts expected below are of launched shots alone.
  int Shots() { return static_cast<int>(world.FindAllWithTag("Shot").size()); }
  engine::SceneObject& TaggedShot() {
    engine::SceneObject& shot = ShotTemplate(1);
    shot.SetTag("Shot");
    return shot;
  }
  FillLog display;
};

// The 40 frames are 0.8 s, time enough for about eight shots at one every 0.1 s, so it is the
// three rounds of ammunition that stop the gun at 3.
TEST_F(LauncherTest, FiresAtItsRateWhileItHasAmmunition) {
  engine::SceneObject& shot = TaggedShot();
  engine::SceneObject& holder = world.CreateObject("hero");
  GroundLauncher& gun = Gun(holder, shot);
  gun.FireRate = 0.1f;
  gun.Ammo = 3;
  EXPECT_TRUE(gun.Shoot());
  EXPECT_FALSE(gun.Shoot()) << "too soon";
  for (int i = 0; i < 40; ++i) {
    gun.Shoot();
    Frames(1);
  }
  EXPECT_EQ(Shots(), 3);
  EXPECT_EQ(gun.Ammo, 0);
  EXPECT_TRUE(gun.Reloading) << "running dry starts the reload";
}

TEST_F(LauncherTest, ReloadFillsFromZeroToExactlyOneAndRefills) {
  engine::SceneObject& holder = world.CreateObject("hero");
  holder.Add<audio::AudioSource>();
  GroundLauncher& gun = Gun(holder, TaggedShot());
  // Emptied by hand, so the next step starts the reload without a shot having been fired.
  gun.Ammo = 0;
  gun.AmmoMax = 4;
  gun.ReloadTime = 2.0f;
  gun.SoundReloading = "reloading";
  gun.SoundReloaded = "reloaded";

  auto& sounds = world.CreateObject("ears").Add<SoundWatch>();
  world.Step(kFrame);  // the reload starts in this frame
  EXPECT_TRUE(gun.Reloading);
  EXPECT_EQ(sounds.clips, (std::vector<std::string>{"reloading"}));
  EXPECT_FALSE(gun.Shoot());
  const float start = gun.ReloadingStart;
  Frames(25);  // 0.5 s later
  ASSERT_FALSE(display.fills.empty());
  // The display gets the share done and ReloadingProcess holds the share left: 0.5 s of 2 s gives
  // 0.25 and 0.75.
  EXPECT_NEAR(display.fills.back(), 0.25f, 1e-4f);
  EXPECT_NEAR(gun.ReloadingProcess, 0.75f, 1e-4f);
  while (gun.Reloading) Frames(1);
  // Frames need not land exactly on the end of the reload, yet the last fill has to be 1 and not a
  // little more or less.
  EXPECT_FLOAT_EQ(display.fills.back(), 1.0f);
  EXPECT_GE(static_cast<float>(world.Time().time), start + 2.0f);
  EXPECT_EQ(gun.Ammo, 4);
  EXPECT_EQ(sounds.clips, (std::vector<std::string>{"reloading", "reloaded"}));
  EXPECT_TRUE(gun.Shoot());
}

// Elapsed time over a total of zero would be 0 / 0. The one frame both starts and ends the reload,
// and the two fills it shows must each be a full 1.
TEST_F(LauncherTest, AReloadTimeOfZeroRefillsAtOnce) {
  GroundLauncher& gun = Gun(world.CreateObject("hero"), TaggedShot());
  gun.Ammo = 0;
  gun.ReloadTime = 0.0f;
  Frames(1);
  EXPECT_FALSE(gun.Reloading);
  EXPECT_EQ(gun.Ammo, gun.AmmoMax);
  EXPECT_EQ(display.fills, (std::vector<float>{1.0f, 1.0f}));
}

// No frame is stepped here: launching and switching take effect within the call. Switching wraps
// to 0 both from the last index, 2, and from 7, which lies outside the list. After a switch only
// the current launcher is Active.
TEST_F(LauncherTest, ControllerLaunchesByIndexAndSwitchesAround) {
  engine::SceneObject& hero = world.CreateObject("hero");
  auto& controller = hero.Add<GroundWeaponController>();
  std::vector<GroundLauncher*> guns;
  for (int i = 0; i < 3; ++i) {
    guns.push_back(&Gun(world.CreateObject("gun" + std::to_string(i), &hero), TaggedShot()));
    controller.WeaponLists.emplace_back(guns.back());
  }
  controller.LaunchWeapon(1);
  EXPECT_EQ(controller.CurrentWeapon, 1);
  EXPECT_EQ(guns[1]->Ammo, guns[1]->AmmoMax - 1);
  controller.LaunchWeapon(7);  // beyond the list: current, but nothing fires
  EXPECT_EQ(controller.CurrentWeapon, 7);
  controller.SwitchWeapon();
  EXPECT_EQ(controller.CurrentWeapon, 0);
  controller.SwitchWeapon();
  controller.SwitchWeapon();
  EXPECT_EQ(controller.CurrentWeapon, 2);
  EXPECT_FALSE(guns[0]->Active);
  EXPECT_FALSE(guns[1]->Active);
  EXPECT_TRUE(guns[2]->Active);
  controller.SwitchWeapon();
  EXPECT_EQ(controller.CurrentWeapon, 0);
  controller.LaunchCurrent();
  EXPECT_EQ(guns[0]->Ammo, guns[0]->AmmoMax - 1);
}

// The holder stands at the origin facing +z. "behind" is nearest by distance, at 5 units, but is
// out of view, so the choice falls between 20 and 50.
TEST_F(LauncherTest, ASeekerLocksOnToTheNearestTargetInFront) {
  engine::SceneObject& holder = world.CreateObject("hero");
  GroundLauncher& gun = Gun(holder, TaggedShot());
  gun.Seeker = true;
  gun.TimeToLock = 0.5f;
  for (auto [name, z] :
       {std::pair{"far", 50.0f}, std::pair{"near", 20.0f}, std::pair{"behind", -5.0f}}) {
    world.CreateObject(name).GetTransform().SetPosition({0, 0, z});
    world.Find(name)->SetTag("Enemy");
  }
  Frames(1);
  EXPECT_EQ(gun.Target->Name(), "near");
  EXPECT_FALSE(gun.Locked());
  // Another 0.6 s passes the 0.5 s needed to lock; the single frame before was enough to pick the
  // target but not to lock.
  Frames(30);
  EXPECT_TRUE(gun.Locked());
  gun.Shoot();
  engine::SceneObject* shot = world.FindWithTag("Shot");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Get<Projectile>()->Target->Name(), "near");
  EXPECT_EQ(shot->Get<Projectile>()->Owner.Get(), &holder);
}

}  // namespace
}  // namespace weapons
