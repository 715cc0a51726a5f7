// A small level laid out in a scene file with the game's own registry: the hero's fire button
// sends a shot from its launcher into an enemy, whose death counts as a kill.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "arms/ReloadIndicator.h"
#include "arms/WeaponsHandler.h"
#include "core/GameManager.h"
#include "level/LevelDamageHooks.h"
#include "platform/data/SceneLibrary.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/kits/Kits.h"
#include "platform/ui/Image.h"
#include "platform/weapons/Launcher.h"

namespace {

// The numbers are chosen so that one shot settles the test: Damage 25 equals the enemy's HP 25,
// and Ammo 1 leaves the gun empty after firing. The shot is a template, named by the launcher's
// Missile field, so it is not among the level's objects at the start.
constexpr char kLevel[] = R"({
  "objects": [
    { "name": "Hero", "tag": "Player",
      "behaviours": [ { "type": "GunHandleGround" }, { "type": "CapsuleCollider" } ],
      "children": [
        { "name": "Arms",
          "behaviours": [ { "type": "GroundWeaponController",
                            "fields": { "WeaponLists": ["Hero/Arms/Gun"] } } ],
          "children": [
            { "name": "Gun", "layer": 30, "position": [0, 1, 1],
              "behaviours": [ { "type": "GroundLauncher",
                                "fields": { "Missile": "Shot", "Ammo": 1, "AmmoMax": 3,
                                            "ReloadTime": 1.0, "ShowCrosshair": false } } ] } ] } ] },
    { "name": "Enemy", "tag": "Enemy", "position": [0, 1, 20],
      "behaviours": [ { "type": "BoxCollider", "fields": { "size": [2, 2, 2] } },
                      { "type": "GroundDamageReceiver", "fields": { "HP": 25, "HitSound": ["hit"] } } ] },
    { "name": "HUD",
      "behaviours": [ { "type": "WeaponsHandler", "fields": { "weapons": ["Hero/Arms/Gun"] } },
                      { "type": "ReloadingMissile", "fields": { "filling": "HUD/Fill" } } ],
      "children": [ { "name": "Fill", "behaviours": [ { "type": "Image" } ] } ] }
  ],
  "templates": [
    { "name": "Shot",
      "behaviours": [ { "type": "GroundProjectile",
                        "fields": { "Speed": 80, "Damage": 25, "IgnoreTag": ["Player"] } } ] }
  ]
})";

TEST(WeaponsScene, AFireButtonShotFromTheSceneKillsTheEnemyAndCountsIt) {
  // The game manager is shared by the whole process, so kills counted by an earlier test would
  // upset the count of 1 expected below.
  game::GameManager::ResetInstanceForTests();
  engine::TypeRegistry registry;
  engine::AddRegisteredTypes(registry);
  std::vector<std::string> errors;
  data::SceneFile file = data::ParseSceneFile("Arena", "Arena.json", kLevel, registry, errors);
  // The message is evaluated only when the assertion fails, so front() is never called on an empty
  // list.
  ASSERT_TRUE(errors.empty()) << errors.front();
  data::SceneLibrary scenes({"Arena"}, {file});

  engine::World world(registry, 1);
  std::vector<std::string> logged;
  world.SetErrorSink([&](std::string_view line) { logged.emplace_back(line); });
  input::Input input;
  input::Joystick joystick;
  world.Provide(&input);
  world.Provide(&joystick);
  // Hooks the joystick into the start of each Step, since the world is merely handed a pointer to
  // it.
  world.AddSystem(engine::World::Phase::FrameBegin, [&] { joystick.BeginFrame(); });
  kits::AddKits(world);
  game::LevelDamageHooks hooks;
  game::ReloadIndicator indicator;
  // The explicit type registers the hooks under the interface rather than under LevelDamageHooks,
  // the type that would otherwise be deduced. The reload display below is provided in the same
  // way.
  world.Provide<weapons::DamageHooks>(&hooks);
  world.Provide<weapons::ReloadDisplay>(&indicator);
  // The source must be set before the load, which asks for the scene by name alone.
  world.SetSceneSource(&scenes);
  world.LoadSceneNow("Arena");

  world.Step(1.0f / 60.0f);
  game::WeaponsHandler::Static->ShowHUD();
  // The scene file sets ShowCrosshair to false, so true here shows that ShowHUD reached the gun
  // through the handler's weapons list.
  EXPECT_TRUE(world.Find("Hero/Arms/Gun")->Get<weapons::GroundLauncher>()->ShowCrosshair);

  joystick.SetButton("Fire1", true);
  // The button stays down for 30 steps, half a second. From the gun at z 1 to the enemy's near
  // face at z 19 is 18 units, about 0.23 seconds at 80 units a second, so the shot has time to
  // land. The reload takes a full second and is still under way at the checks below.
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
  EXPECT_EQ(world.Find("Enemy"), nullptr);
  EXPECT_EQ(game::GameManager::Instance().EnemyCounter, 1);
  // The gun sits close to the hero's own capsule; the Player entry in the shot's IgnoreTag is what
  // spares the hero.
  EXPECT_NE(world.Find("Hero"), nullptr) << "its own shot passed through the hero";
  auto* gun = world.Find("Hero/Arms/Gun")->Get<weapons::GroundLauncher>();
  EXPECT_TRUE(gun->Reloading) << "the one round is spent";
  EXPECT_GT(world.Find("HUD/Fill")->Get<ui::Image>()->FillAmount(), 0.0f);
  EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
