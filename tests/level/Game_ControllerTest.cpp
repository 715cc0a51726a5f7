// The level set-up: which level group comes on and where the hero stands, by mode and stored
// level; the flight switch on and off and the hand-over into flight; the air objects.

#include "level/Game_Controller.h"

#include "LevelFixture.h"
#include "platform/engine/Math.h"

namespace game {
namespace {

using Hud = LevelTest::Hud;

class SetUpTest : public LevelTest {
 protected:
  std::vector<bool> GroupFlags() const { return ActiveFlags(levelGroups); }
  static bool SameRotation(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative describe the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so this bound allows a difference of
    // about half a degree.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
  }
};

// The static reference is there as soon as the controller is created, but the sleep setting waits
// for the first frame. Code that runs in between can already reach the controller.
TEST_F(SetUpTest, ItPublishesItselfAndKeepsTheScreenAwakeFromItsFirstFrame) {
  Game_Controller& controller = MakeController();
  EXPECT_EQ(Game_Controller::Static.Get(), &controller);
  EXPECT_EQ(device.GetSleepTimeout(), device::SleepTimeout::SystemSetting);
  Frames(1);
  EXPECT_EQ(device.GetSleepTimeout(), device::SleepTimeout::NeverSleep);
}

struct SetUpCase {
  const char* name;
  int mode;
  int level;
  int group;  // the level group on, and the marker the hero stands on; -1: none
  bool cityShown;
};

class SetUpAtCreationTest : public SetUpTest, public ::testing::WithParamInterface<SetUpCase> {};

// In modes 1 and 2 the set-up happens during creation, so mode, level and hero position must be in
// place before MakeController. Level 3 uses index 2 of both the groups and the markers.
TEST_P(SetUpAtCreationTest, TheLevelGroupComesOnAndTheHeroStandsOnItsMarker) {
  const SetUpCase& c = GetParam();
  StartLevel(c.mode, c.level);
  // A position that is not expected of any marker shows whether the hero was moved. Where no group
  // comes on, it must still stand here.
  player->GetTransform().SetLocalPosition({50, 50, 50});
  MakeController();
  EXPECT_EQ(GroupFlags(), Only(6, c.group));
  const glm::vec3 expected = c.group < 0 ? glm::vec3(50, 50, 50)
                                         : markers[size_t(c.group)]->GetTransform().LocalPosition();
  EXPECT_EQ(player->GetTransform().LocalPosition(), expected);
  EXPECT_EQ(Active(city), c.cityShown);
}

// The city goes off only for level 6 of mode 1. The same level in mode 2 keeps it, and there it
// disappears when flight is switched on.
INSTANTIATE_TEST_SUITE_P(Levels, SetUpAtCreationTest,
                         ::testing::Values(SetUpCase{"Land1", 1, 1, 0, true},
                                           SetUpCase{"Land3", 1, 3, 2, true},
                                           SetUpCase{"Land6HidesTheCity", 1, 6, 5, false},
                                           SetUpCase{"Air6KeepsTheCity", 2, 6, 5, true},
                                           SetUpCase{"Air2", 2, 2, 1, true},
                                           SetUpCase{"WaterWaitsForItsHero", 3, 2, -1, true},
                                           SetUpCase{"TheBossStageNever", 4, 6, -1, true},
                                           SetUpCase{"LandLevel0", 1, 0, -1, true},
                                           SetUpCase{"LandLevel7", 1, 7, -1, true},
                                           SetUpCase{"LandLevel99", 1, 99, -1, true},
                                           SetUpCase{"AirLevel7", 2, 7, -1, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// In mode 3 creation sets nothing up. A later call to SetInitial does it, using the level stored
// for that mode: level 4 turns on group 3.
TEST_F(SetUpTest, TheWaterLevelSetsUpWhenItsHeroHandsOver) {
  StartLevel(3, 4);
  Game_Controller& controller = MakeController();
  EXPECT_EQ(GroupFlags(), Only(6, -1));
  controller.SetInitial();
  EXPECT_EQ(GroupFlags(), Only(6, 3));
  EXPECT_EQ(player->GetTransform().LocalPosition(), markers[3]->GetTransform().LocalPosition());
}

// SetInitial is called directly because creation skips mode 3 anyway. No group may come on, and
// the hero must stay at the origin where the fixture left it.
TEST_F(SetUpTest, OutsideLevels1To6ACallDoesNothing) {
  Game_Controller& controller = MakeController();
  for (int level : {0, 7, 99, -3}) {
    StartLevel(3, level);
    controller.SetInitial();
  }
  Session().Mode = 4;
  controller.SetInitial();
  EXPECT_EQ(GroupFlags(), Only(6, -1));
  EXPECT_EQ(player->GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
}

TEST_F(SetUpTest, AListTooShortForTheLevelIsReportedNotRead) {
  StartLevel(3, 5);
  Game_Controller& controller = MakeController();
  // Level 5 needs index 4, while the shortened lists end at 2 and 3. Both lists are checked and
  // reported separately, so one short list doesn't hide the other.
  controller.LPlay.resize(3);
  controller.LevelPositions.resize(4);
  controller.SetInitial();
  EXPECT_EQ(TakeErrors(),
            (std::vector<std::string>{"Game_Controller.LPlay has no object for level 5",
                                      "Game_Controller.LevelPositions has no object for level 5"}));
  EXPECT_EQ(GroupFlags(), Only(6, -1));
}

class SetUpTurnedParentTest : public SetUpTest, public ::testing::WithParamInterface<glm::vec3> {};

// The marker's local yaw of 90 is applied as the hero's world yaw, so the 45 degrees of the
// marker's parent are not added. Under a hero parent turned by 30, the hero's local yaw has to
// come out as 60. The position is copied from local to local, which leaves out the parent offsets.
TEST_P(SetUpTurnedParentTest, TheMarkersLocalAnglesBecomeTheHerosWorldAngles) {
  playerParent->GetTransform().SetPosition({7, -2, 4});
  playerParent->GetTransform().SetEulerAngles(GetParam());
  markerParent->GetTransform().SetPosition({100, 0, 0});
  markerParent->GetTransform().SetEulerAngles({0, 45, 0});
  StartLevel(1, 2);
  Game_Controller& controller = MakeController();
  markers[1]->GetTransform().SetLocalPosition({1, 2, 3});
  markers[1]->GetTransform().SetLocalEulerAngles({0, 90, 0});
  controller.SetInitial();
  const engine::Transform& hero = player->GetTransform();
  EXPECT_TRUE(SameRotation(hero.Rotation(), engine::EulerToQuat({0, 90, 0})));
  const glm::vec3 local = hero.LocalPosition();
  EXPECT_NEAR(local.x, 1.0f, 1e-4f);
  EXPECT_NEAR(local.y, 2.0f, 1e-4f);
  EXPECT_NEAR(local.z, 3.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Parents, SetUpTurnedParentTest,
                         ::testing::Values(glm::vec3(0, 0, 0), glm::vec3(0, 30, 0),
                                           glm::vec3(0, -120, 0), glm::vec3(20, -70, 10)));

// --- Flight ----------------------------------------------------------------------------------

class FlightTest : public SetUpTest {
 protected:
  // The level is stored before the controller is made because creation reads it. Level 3 of mode 2
  // makes index 2 the active group, which the jet check relies on.
  FlightTest() {
    StartLevel(2, 3);
    controller = &MakeController();
    Play();
  }
  IKControl& Ik() { return *player->Get<IKControl>(); }
  weapons::FlightLauncher& Rocket(size_t i) { return *flightGuns[i]; }

  Game_Controller* controller = nullptr;
};

TEST_F(FlightTest, SwitchingFlightOnHidesTheHudAndStartsTheAssembly) {
  // The launcher is tilted first so that the reset to no rotation can be seen. The quaternion
  // lists w first, so 1, 0, 0, 0 is the identity.
  Rocket(0).GetTransform().SetLocalEulerAngles({10, 20, 30});
  controller->EnableFlyMode();
  EXPECT_TRUE(Session().isFly);
  EXPECT_FALSE(Active(map));
  EXPECT_FALSE(Active(pauseButton));
  EXPECT_FALSE(Active(health));
  EXPECT_FALSE(controls->Get<ui::Canvas>()->Enabled());
  EXPECT_FALSE(Active(flyButton));
  EXPECT_FALSE(Active(city));
  EXPECT_TRUE(Active(startAnimation));
  EXPECT_FALSE(Active(joystick));
  EXPECT_EQ(ActiveFlags(airHeroObjects), (std::vector<bool>{true, true}));
  EXPECT_TRUE(Ik().ikActive);
  EXPECT_EQ(Ik().IKPoints.rightHand, rightHands[0]);
  EXPECT_EQ(Ik().IKPoints.leftHand, leftHands[0]);
  EXPECT_TRUE(SameRotation(Rocket(0).GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)));
}

// The calls set fixed values and don't toggle, so a second one must not turn anything back.
TEST_F(FlightTest, SwitchingFlightOnTwiceOnlyRepeatsTheSameSettings) {
  controller->EnableFlyMode();
  controller->EnableFlyMode();
  EXPECT_TRUE(Session().isFly);
  EXPECT_FALSE(Active(map));
  EXPECT_FALSE(controls->Get<ui::Canvas>()->Enabled());
  EXPECT_TRUE(Active(startAnimation));
  EXPECT_FALSE(Active(joystick));
  EXPECT_EQ(ActiveFlags(airHeroObjects), (std::vector<bool>{true, true}));
  EXPECT_TRUE(Ik().ikActive);
  EXPECT_EQ(Ik().IKPoints.rightHand, rightHands[0]);
}

TEST_F(FlightTest, SwitchingFlightOffBringsBackTheJoystickButNotTheHud) {
  controller->EnableFlyMode();
  // The right hand is moved to the second weapon's point to show that switching off stops the IK
  // but leaves its points as they are.
  Ik().IKPoints.rightHand = rightHands[1];
  controller->DisableFlyMode();
  EXPECT_FALSE(Session().isFly);
  EXPECT_TRUE(Active(joystick));
  EXPECT_EQ(ActiveFlags(airHeroObjects), (std::vector<bool>{false, false}));
  EXPECT_FALSE(Ik().ikActive);
  EXPECT_EQ(Ik().IKPoints.rightHand, rightHands[1]);
  EXPECT_EQ(Ik().IKPoints.leftHand, leftHands[0]);
  EXPECT_FALSE(Rocket(0).ShowCrosshair);
  EXPECT_FALSE(Rocket(1).ShowCrosshair);
  // Switching off doesn't undo everything that switching on did: the map, the pause button, the
  // health display, the controls, the fly button and the city all stay off.
  EXPECT_FALSE(Active(map));
  EXPECT_FALSE(Active(pauseButton));
  EXPECT_FALSE(Active(health));
  EXPECT_FALSE(controls->Get<ui::Canvas>()->Enabled());
  EXPECT_FALSE(Active(flyButton));
  EXPECT_FALSE(Active(city));
}

// EnableFlyMode hides the HUD for the assembly, and StartFly brings it back when the assembly is
// over. Only the flight half of the weapon HUD returns, and the minimap is left with no layers to
// draw.
TEST_F(FlightTest, TheHandOverBringsBackTheHudWithTheFlightControlsAndLetsTheJetsCome) {
  controller->EnableFlyMode();
  SetWeaponHud({false, false});
  fadePanel->Get<ui::CanvasGroup>()->alpha = 0.0f;
  controller->StartFly();
  EXPECT_EQ(fadePanel->Get<ui::CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(ActiveFlags(airObjectList), (std::vector<bool>{true, true}));
  EXPECT_TRUE(Active(map));
  EXPECT_TRUE(Active(pauseButton));
  EXPECT_TRUE(Active(health));
  EXPECT_TRUE(controls->Get<ui::Canvas>()->Enabled());
  EXPECT_EQ(WeaponHud(), (Hud{false, true}));
  EXPECT_EQ(map->Get<minimap::Minimap>()->settings.layerMask, minimap::MinimapSettings::kNoLayers);
  std::vector<bool> jets;
  for (const auto& group : levelGroups) jets.push_back(group->Get<JetSpawner>()->Enabled);
  // Just the spawner of the current level is enabled: level 3 gives index 2.
  EXPECT_EQ(jets, Only(6, 2));
}

TEST_F(FlightTest, AHandOverOnAnAirLevelOutsideTheListsLetsNoJetsCome) {
  // The level is changed after the controller was created, so StartFly has to read the stored
  // value when it is called. Level 7 has no group, yet the rest of the hand-over still takes
  // place.
  Store("levelConditionsM2", 7);
  controller->StartFly();
  for (const auto& group : levelGroups) EXPECT_FALSE(group->Get<JetSpawner>()->Enabled);
  EXPECT_TRUE(Active(map));
  EXPECT_EQ(map->Get<minimap::Minimap>()->settings.layerMask, minimap::MinimapSettings::kNoLayers);
}

TEST_F(FlightTest, AHeroWithoutIkOrFlightWeaponsIsReported) {
  world.Destroy(*player->Get<IKControl>());
  world.Destroy(*player->Get<weapons::FlightWeaponController>());
  Frames(1);
  controller->EnableFlyMode();
  controller->DisableFlyMode();
  // Two missing components, each reported once by switching on and once by switching off, make
  // four errors. The switch goes on past them, so the joystick still comes back.
  EXPECT_EQ(TakeErrors().size(), 4u);
  EXPECT_TRUE(Active(joystick));
}

// Unlike the controller, these can't be reached through their static reference until a frame has
// run, so a caller during creation would find it empty.
TEST_F(SetUpTest, TheAirObjectsPublishThemselvesOnTheirFirstFrameNotAtCreation) {
  EXPECT_FALSE(AirObjects::Static);
  Frames(1);
  EXPECT_EQ(AirObjects::Static.Get(), airObjects);
  airObjects->EnableObjects();
  EXPECT_EQ(ActiveFlags(airObjectList), (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace game
