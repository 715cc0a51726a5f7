#include "hero/StandInHero.h"

#include <string>
#include <vector>

#include "HeroPlayFixture.h"
#include "platform/weapons/WeaponController.h"

namespace game {
namespace {

using weapons::FlightLauncher;
using weapons::FlightWeaponController;
using weapons::GroundLauncher;
using weapons::GroundWeaponController;

// The members below are created before this constructor body runs, so the launchers exist when the
// weapon controllers take pointers to them. The controllers sit on children of the player, where
// the hero has to find them.
class StandInHeroTest : public HeroPlayTest {
 protected:
  StandInHeroTest() {
    engine::SceneObject& gun = world.CreateObject("Gun", &player);
    gun.Add<GroundWeaponController>().WeaponLists.emplace_back(&groundShots);
    engine::SceneObject& flightGun = world.CreateObject("FlightGun", &player);
    flightGun.Add<FlightWeaponController>().WeaponLists.emplace_back(&flightShots);
    hero.speed = 4.0f;
  }

  // An air level whose controller shows its fly button.
  engine::SceneObject& AirLevel() {
    GameManager::Instance().isAirHero = true;
    engine::SceneObject& flyButton = world.CreateObject("Fly");
    // Adding the double makes it the level's single controller instance; the hero's fly request
    // then ends up in the event list instead of starting a real flight.
    world.CreateObject("Game_Controller").Add<ControllerDouble>().flyButton = flyButton;
    return flyButton;
  }
  void PressFly() {
    joystick.SetButton("Fly", true);
    // Held for three frames so that a hero reacting to the hold would note three events. The
    // released frame afterwards makes the next call a fresh press.
    Frames(3);
    joystick.SetButton("Fly", false);
    Frames(1);
  }
  glm::vec3 Position() const { return player.GetTransform().Position(); }

  engine::SceneObject& player = world.CreateObject("Player");
  StandInHero& hero = player.Add<StandInHero>();
  GroundLauncher& groundShots = Launcher<GroundLauncher>("GroundShots", &player);
  FlightLauncher& flightShots = Launcher<FlightLauncher>("FlightShots", &player);
};

struct AxisCase {
  const char* source;
  const char* axis;
  glm::vec3 moved;  // in one second, at speed 4, by the hero turned to face +x
};

class StandInHeroAxisTest : public StandInHeroTest,
                            public ::testing::WithParamInterface<AxisCase> {};

TEST_P(StandInHeroAxisTest, MovesAlongItsOwnAxesAtItsSpeed) {
  const AxisCase& c = GetParam();
  player.GetTransform().SetEulerAngles({0, 90, 0});  // forward +x, right -z
  if (std::string(c.source) == "kit") {
    joystick.SetAxis(c.axis, 1.0f);
  } else {
    input.SetAxis(c.axis, 1.0f);
  }
  // One second at speed 4 is 4 units. Facing +x, Vertical moves along +x and Horizontal along -z,
  // so movement along world axes would end elsewhere.
  Frames(60);
  EXPECT_NEAR(glm::distance(Position(), c.moved), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(EachSource, StandInHeroAxisTest,
                         ::testing::Values(AxisCase{"kit", "Vertical", {4, 0, 0}},
                                           AxisCase{"kit", "Horizontal", {0, 0, -4}},
                                           AxisCase{"engine", "Vertical", {4, 0, 0}},
                                           AxisCase{"engine", "Horizontal", {0, 0, -4}}),
                         [](const ::testing::TestParamInfo<AxisCase>& param) {
                           // Gives names such as kitVertical; googletest needs them unique and
                           // free of punctuation.
                           return std::string(param.param.source) + param.param.axis;
                         });

TEST_F(StandInHeroTest, TheStrongerSourceWinsAndADiagonalIsNoFaster) {
  joystick.SetAxis("Vertical", 0.5f);
  input.SetAxis("Vertical", 0.25f);
  Frames(60);
  // 0.5 x 4 x 1 s = 2, where adding both sources would give 3.
  EXPECT_NEAR(Position().z, 2.0f, 1e-3f) << "the kit's half, not the sum";
  input.SetAxis("Vertical", 1.0f);
  input.SetAxis("Horizontal", 1.0f);
  Frames(60);
  // Full input on both axes still covers 4 units in a second, about 2.83 along each axis. Without
  // the limit on length it would be about 5.66.
  EXPECT_NEAR(glm::distance(Position(), glm::vec3(0, 0, 2)), 4.0f, 1e-3f);
  EXPECT_NEAR(Position().x, Position().z - 2.0f, 1e-3f);
}

TEST_F(StandInHeroTest, TurnsWithTheKitsLookAxisAboutWorldUp) {
  hero.turnSpeed = 90.0f;
  joystick.SetAxis("Mouse X", 0.5f);
  input.SetAxis("Mouse X", 1.0f);  // any pointer motion: not a turn
  // Two seconds at half of 90 degrees per second make 90 degrees. Adding the engine's axis, or
  // preferring it as movement does with the stronger source, would turn further.
  Frames(120);
  EXPECT_NEAR(player.GetTransform().EulerAngles().y, 90.0f, 1e-2f);
  EXPECT_NEAR(player.GetTransform().Up().y, 1.0f, 1e-5f);
  joystick.SetAxis("Mouse X", 0.0f);
  joystick.SetAxis("Vertical", 1.0f);  // and walks the new way
  Frames(60);
  EXPECT_NEAR(Position().x, 4.0f, 1e-2f);
  EXPECT_NEAR(Position().z, 0.0f, 1e-2f);
}

TEST_F(StandInHeroTest, AStoppedGameHoldsItStillAndItNeitherFiresNorSwitches) {
  AirLevel();
  joystick.SetAxis("Vertical", 1.0f);
  joystick.SetAxis("Mouse X", 1.0f);
  joystick.SetButton("Fire1", true);
  world.SetTimeScale(0.0f);
  // Time is stopped but frames still run, so the press is seen by the input device and must be
  // ignored by the hero. The button is released again here, so no press is left over for when time
  // resumes.
  PressFly();
  Frames(60);
  EXPECT_EQ(Position(), glm::vec3(0.0f));
  EXPECT_EQ(player.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(Fired(groundShots), 0);
  EXPECT_TRUE(TakeEvents().empty());
  // Without this the hero would turn as it walks and not end on the z axis.
  joystick.SetAxis("Mouse X", 0.0f);
  world.SetTimeScale(0.5f);
  Frames(60);
  EXPECT_NEAR(Position().z, 2.0f, 0.05f) << "half a second of scaled time";
  EXPECT_GT(Fired(groundShots), 0);
}

TEST_F(StandInHeroTest, FiresTheGroundGunWhileFire1IsHeldAndTheFlightGunWhileFlying) {
  Frames(5);
  EXPECT_EQ(Fired(groundShots), 0);
  joystick.SetButton("Fire1", true);
  Frames(1);
  EXPECT_EQ(Fired(groundShots), 1);
  Frames(60);
  EXPECT_GT(Fired(groundShots), 5) << "held, it keeps asking; the fire rate decides";
  // Kept so the next step can show that the ground gun stops as soon as the flight gun takes over.
  const int onFoot = Fired(groundShots);
  EXPECT_EQ(Fired(flightShots), 0);

  GameManager::Instance().isFly = true;
  Frames(1);
  EXPECT_EQ(Fired(flightShots), 1);
  EXPECT_EQ(Fired(groundShots), onFoot);
  joystick.SetButton("Fire1", false);
  input.SetButton("Fire1", true);  // the engine's own button is not the hero's trigger
  Frames(30);
  EXPECT_EQ(Fired(flightShots), 1);
}

TEST_F(StandInHeroTest, TakesTheFirstActiveWeaponControllerOfItsVariant) {
  // The ground launcher is a child of the player, not of Gun, and stays active. Its zero count
  // below therefore comes from skipping the inactive controller.
  player.FindChild("Gun")->SetActive(false);
  engine::SceneObject& spare = world.CreateObject("Spare", &player);
  GroundLauncher& spareShots = Launcher<GroundLauncher>("SpareShots", &spare);
  spare.Add<GroundWeaponController>().WeaponLists.emplace_back(&spareShots);
  joystick.SetButton("Fire1", true);
  Frames(1);
  EXPECT_EQ(Fired(spareShots), 1);
  EXPECT_EQ(Fired(groundShots), 0);
}

TEST_F(StandInHeroTest, APressOfFlyInAnAirLevelSwitchesFlightOnOncePerPress) {
  AirLevel();
  Frames(2);
  PressFly();
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"EnableFlyMode"}) << "a press, not a hold";
  PressFly();
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"EnableFlyMode"});
}

TEST_F(StandInHeroTest, FlyDoesNothingOnLandWithTheButtonHiddenOrWithoutAController) {
  engine::SceneObject& flyButton = AirLevel();
  // Each part breaks one condition and first puts the previous one right, so a silent press has a
  // single cause.
  GameManager::Instance().isAirHero = false;
  PressFly();
  EXPECT_TRUE(TakeEvents().empty()) << "land";

  GameManager::Instance().isAirHero = true;
  flyButton.SetActive(false);
  PressFly();
  EXPECT_TRUE(TakeEvents().empty()) << "fly button hidden";

  flyButton.SetActive(true);
  world.Destroy(*world.Find("Game_Controller"));
  // Lets the destruction finish before the button is pressed.
  Frames(1);
  PressFly();
  EXPECT_TRUE(TakeEvents().empty()) << "no controller";
}

TEST_F(StandInHeroTest, InFlightItRisesToItsFlyHeightAndHoldsItWhileItMoves) {
  hero.flyHeight = 6.0f;
  hero.climbSpeed = 3.0f;
  Frames(30);
  EXPECT_EQ(Position().y, 0.0f) << "on foot it stays on the ground";
  GameManager::Instance().isFly = true;
  Frames(60);
  EXPECT_NEAR(Position().y, 3.0f, 1e-3f);
  joystick.SetAxis("Vertical", 1.0f);
  // At 3 units per second the remaining 3 take one second; the other second shows the height being
  // held. Meanwhile two seconds at speed 4 carry it 8 along z.
  Frames(120);
  EXPECT_FLOAT_EQ(Position().y, 6.0f);
  EXPECT_NEAR(Position().z, 8.0f, 1e-3f);
  player.GetTransform().SetPosition({0, 9, 0});
  // From 9 down to 6 at the same climb speed takes exactly these 60 frames.
  Frames(60);
  EXPECT_FLOAT_EQ(Position().y, 6.0f) << "sinks back too";
}

struct SceneType {
  const char* type;
  std::vector<std::string> fields;
};

// Looks types and fields up by the names a scene uses, so renaming or dropping one fails here
// without a scene being loaded.
class LevelSceneTypesTest : public HeroPlayTest, public ::testing::WithParamInterface<SceneType> {};

TEST_P(LevelSceneTypesTest, TheLevelScenesCanPlaceItAndSetItsFields) {
  const engine::TypeInfo* type = registry.Find(GetParam().type);
  ASSERT_NE(type, nullptr);
  for (const std::string& field : GetParam().fields) {
    EXPECT_NE(type->FindField(field), nullptr) << field;
  }
}

INSTANTIATE_TEST_SUITE_P(
    HeroesOfTheLevels, LevelSceneTypesTest,
    ::testing::Values(SceneType{"StandInHero", {"speed", "turnSpeed", "flyHeight", "climbSpeed"}},
                      SceneType{"AirHero", {"cams", "newItems", "oldItems", "mainCamera"}},
                      SceneType{"WaterHero", {"cams", "newItems", "oldItems", "mainCamera"}}),
    [](const ::testing::TestParamInfo<SceneType>& param) { return param.param.type; });

}  // namespace
}  // namespace game
