// The hero's locomotion: the choice of input device, the air and water heroes' arms and guns, the
// water hero's fixed pace, sprinting and its view, the fly switch and its guards, aiming, and
// walking and jumping on a real ground.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "HeroMotionFixture.h"
#include "platform/engine/RegisteredTypes.h"

namespace game {
namespace {

// Scene files name types and fields by string, so each name here must match the registry exactly.
TEST(HeroMotionTypes, AreThereForSceneFilesWithTheirFields) {
  engine::TypeRegistry registry;
  engine::AddRegisteredTypes(registry);
  const std::vector<std::pair<const char*, std::vector<const char*>>> types{
      {"HeroMotionManager",
       {"playerCamera", "turnSmoothing", "sprintFOV", "sprintButton", "isSprint"}},
      {"HeroWalk",
       {"canSprint", "walkSpeed", "runSpeed", "sprintSpeed", "speedDampTime", "jumpButton",
        "jumpHeight", "jumpInertialForce", "speedFactor"}},
      {"HeroFlight", {"canSprint", "flyButton", "flySpeed", "sprintFactor", "flyMaxVerticalAngle"}},
      {"HeroAim",
       {"canSprint", "aimButton", "shoulderButton", "crosshair", "aimTurnSmoothing",
        "aimPivotOffset", "aimCamOffset"}},
  };
  for (const auto& [name, fields] : types) {
    const engine::TypeInfo* type = registry.Find(name);
    // An assertion rather than an expectation, because the lines below read through the pointer.
    ASSERT_NE(type, nullptr) << name;
    // Equal counts together with the lookups below make the two lists the same set. A field newly
    // registered on one of these types fails here until it is added to the table.
    EXPECT_EQ(type->fields.size(), fields.size()) << name;
    for (const char* field : fields) {
      EXPECT_NE(type->FindField(field), nullptr) << name << "." << field;
    }
  }
}

TEST_F(HeroMotionTest, ANewHeroHasTheDesignersDefaults) {
  EXPECT_FLOAT_EQ(Manager().turnSmoothing, 0.06f);
  EXPECT_FLOAT_EQ(Manager().sprintFOV, 100.0f);
  EXPECT_EQ(Manager().sprintButton, "Sprint");
  EXPECT_FLOAT_EQ(Walk().walkSpeed, 0.15f);
  EXPECT_FLOAT_EQ(Walk().runSpeed, 1.0f);
  EXPECT_FLOAT_EQ(Walk().sprintSpeed, 2.0f);
  EXPECT_FLOAT_EQ(Walk().speedDampTime, 0.1f);
  EXPECT_EQ(Walk().jumpButton, "Jump");
  EXPECT_FLOAT_EQ(Walk().jumpHeight, 1.5f);
  EXPECT_FLOAT_EQ(Walk().jumpInertialForce, 10.0f);
  EXPECT_EQ(Flight().flyButton, "Fly");
  EXPECT_FLOAT_EQ(Flight().flySpeed, 4.0f);
  EXPECT_FLOAT_EQ(Flight().sprintFactor, 2.0f);
  EXPECT_FLOAT_EQ(Flight().flyMaxVerticalAngle, 60.0f);
  EXPECT_EQ(Aim().aimButton, "Aim");
  EXPECT_EQ(Aim().shoulderButton, "Aim Shoulder");
  EXPECT_FLOAT_EQ(Aim().aimTurnSmoothing, 0.15f);
  EXPECT_EQ(Aim().aimPivotOffset, glm::vec3(0.5f, 1.2f, 0.0f));
  EXPECT_EQ(Aim().aimCamOffset, glm::vec3(0.0f, 0.4f, -0.7f));
  // The defaults above are read before the first frame. The abilities are asked about only after
  // one, which gives them a chance to start and register with the manager.
  Frames(1);
  EXPECT_TRUE(Manager().IsCurrentAbility(Walk().AbilityCode()));
  EXPECT_EQ(Manager().DefaultAbility(), Walk().AbilityCode());
}

TEST_F(HeroMotionTest, ATouchDeviceNeverAimsWhateverTheInput) {
  GameManager::Instance().MobileController = true;
  // Both input sources ask for aiming, so the test holds whichever of the two the hero reads.
  input.SetAxis("Aim", 1.0f);
  joystick.SetAxis("Aim", 1.0f);
  Seconds(1.0f);
  EXPECT_FALSE(Aim().Aiming());
  EXPECT_FALSE(Manager().IsOverriding());
  EXPECT_FALSE(Animator().GetBool("Aim"));
}

TEST_F(HeroMotionTest, AimingOverridesAndMovesTheCameraThenLettingGoGivesBothBack) {
  input.SetAxis("Aim", 1.0f);
  Seconds(0.2f);
  ASSERT_TRUE(Aim().Aiming());
  EXPECT_TRUE(Manager().IsOverriding(Aim()));
  EXPECT_TRUE(Animator().GetBool("Aim"));
  EXPECT_FALSE(Aim().canSprint);
  // These are the aim ability's default offsets, aimCamOffset and aimPivotOffset, now set as the
  // camera's targets.
  EXPECT_EQ(Camera().TargetCamOffset(), glm::vec3(0.0f, 0.4f, -0.7f));
  EXPECT_EQ(Camera().TargetPivotOffset(), glm::vec3(0.5f, 1.2f, 0.0f));

  // Changing shoulder mirrors only the sideways part of the pivot: x goes from 0.5 to -0.5 while
  // the height stays at 1.2.
  PressEngine("Aim Shoulder");
  EXPECT_EQ(Camera().TargetPivotOffset(), glm::vec3(-0.5f, 1.2f, 0.0f));

  input.SetAxis("Aim", 0.0f);
  // Letting go ends in two steps. After 0.1 s the hero no longer aims but still holds the
  // override, and by 0.5 s the override and the camera offsets are given back.
  Seconds(0.1f);
  EXPECT_FALSE(Aim().Aiming());
  EXPECT_TRUE(Manager().IsOverriding());  // the camera first swings back
  Seconds(0.4f);
  EXPECT_FALSE(Manager().IsOverriding());
  EXPECT_EQ(Camera().TargetCamOffset(), Camera().camOffset);
  EXPECT_EQ(Camera().TargetPivotOffset(), Camera().pivotOffset);
  EXPECT_TRUE(Aim().canSprint);
}

// With the stick at rest the air hero still reads v = 0.8, so it never counts as standing.
TEST_F(HeroMotionTest, TheFlyingAirHeroOnATouchDeviceKeepsItsHandsAndGunOnTheMovingPose) {
  GameManager& session = GameManager::Instance();
  session.MobileController = true;
  session.Mode = 2;
  session.isAirHero = true;
  session.isFly = true;
  Seconds(1.0f);
  // No axis was set, so 0.8 is the fixed thrust itself and not a stick reading.
  EXPECT_FLOAT_EQ(Manager().V(), 0.8f);
  EXPECT_NEAR(Animator().GetFloat("V"), 0.8f, 1e-3f);
  EXPECT_TRUE(Ik().ikActive);
  // Index 1 of the holder's lists is the moving pose and index 0 the resting one. Both hands must
  // come from the same index as the gun's turn, 270 degrees when moving and 0 at rest, or the
  // hands would miss the gun.
  EXPECT_EQ(Ik().IKPoints.rightHand.Get(), Holder().RightIks[1].Get());
  EXPECT_EQ(Ik().IKPoints.leftHand.Get(), Holder().LeftIks[1].Get());
  EXPECT_TRUE(TurnedTo(flightGun.Object(), {270.0f, 0.0f, 0.0f}));

  session.MobileController = false;  // the engine's input has no fixed thrust: at rest now
  Frames(1);
  EXPECT_EQ(Ik().IKPoints.rightHand.Get(), Holder().RightIks[0].Get());
  EXPECT_TRUE(TurnedTo(flightGun.Object(), {0.0f, 0.0f, 0.0f}));
}

// One stick deflection for the water hero on a touch device, with the value that the animator's
// "Speed" should settle at.
struct WaterSpeedCase {
  const char* name;
  float stick;
  bool sprint;
  float speed;  // "Speed" once eased
};

class WaterSpeedTest : public HeroMotionTest,
                       public ::testing::WithParamInterface<WaterSpeedCase> {};

TEST_P(WaterSpeedTest, TheWaterHeroHasOnePaceAndSprintsAtTheSprintSpeed) {
  const WaterSpeedCase& c = GetParam();
  GameManager& session = GameManager::Instance();
  session.MobileController = true;
  session.isWaterHero = true;
  // The toggle flips the flag, so a single call on a new hero turns sprinting on.
  if (c.sprint) Manager().ToggleSprint();
  joystick.SetAxis("Vertical", c.stick);
  // "Speed" is damped over speedDampTime, 0.1 s by default, so two seconds bring it within the
  // tolerance of its final value.
  Seconds(2.0f);
  EXPECT_NEAR(Animator().GetFloat("Speed"), c.speed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Deflections, WaterSpeedTest,
    ::testing::Values(WaterSpeedCase{"Resting", 0.0f, false, 0.0f},
                      WaterSpeedCase{"BelowTheThreshold", 0.0008f, false, 0.0008f},
                      WaterSpeedCase{"JustAbove", 0.002f, false, 0.6f},
                      WaterSpeedCase{"Full", 1.0f, false, 0.6f},
                      WaterSpeedCase{"Sprinting", 0.3f, true, 2.0f},
                      WaterSpeedCase{"SprintingAtRest", 0.0f, true, 0.0f}),
    [](const ::testing::TestParamInfo<WaterSpeedCase>& param) { return param.param.name; });

TEST_F(HeroMotionTest, TheBoostToggleSwitchesSprintAndItsSound) {
  const auto& sound = *world.Find("NOS")->Get<audio::AudioSource>();
  Manager().ToggleSprint();
  EXPECT_TRUE(Manager().isSprint);
  EXPECT_TRUE(sound.IsPlaying());
  Manager().ToggleSprint();
  EXPECT_FALSE(Manager().isSprint);
  EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(HeroMotionTest, SprintingWhileMovingWidensTheViewAndStoppingResetsItOnce) {
  // The sprint button alone must not widen the view; it takes movement as well.
  input.SetButton("Sprint", true);
  Frames(2);
  EXPECT_FLOAT_EQ(Camera().TargetFOV(), kCameraFOV);  // not moving: no sprint

  input.SetAxis("Vertical", 1.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(Camera().TargetFOV(), 100.0f);

  input.SetAxis("Vertical", 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(Camera().TargetFOV(), kCameraFOV);
  // The reset belongs to the moment sprinting stops. If it were repeated on every frame without a
  // sprint, it would overwrite the 75 set here within the next ten frames.
  Camera().SetFOV(75.0f);  // another behaviour's view stays
  Frames(10);
  EXPECT_FLOAT_EQ(Camera().TargetFOV(), 75.0f);

  // The second way to stop: the stick stays forward and only the button is let go.
  input.SetAxis("Vertical", 1.0f);
  Frames(2);
  input.SetButton("Sprint", false);
  Frames(1);
  EXPECT_FLOAT_EQ(Camera().TargetFOV(), kCameraFOV);
}

TEST_F(HeroMotionTest, TheFlyButtonSwitchesFlightAndTheAirLevelsFlyModeOnTouchDevices) {
  GameManager& session = GameManager::Instance();
  session.MobileController = true;
  session.isAirHero = true;
  // One frame passes before the button is pressed, so that the hero's components have run once and
  // walking is the current ability.
  Frames(1);
  Press(joystick, "Fly");
  EXPECT_TRUE(Flight().Flying());
  EXPECT_TRUE(Manager().IsCurrentAbility(Flight().AbilityCode()));
  EXPECT_FALSE(Body().useGravity);
  EXPECT_TRUE(Animator().GetBool("Fly"));
  // Comparing the whole list also proves that the level was told once and not on each frame of the
  // press.
  EXPECT_EQ(Level().called, std::vector<std::string>{"EnableFlyMode"});

  // Offsets unlike the defaults are set in flight, so the check after landing can only pass if
  // leaving flight really resets them.
  Camera().SetTargetOffsets({1, 1, 1}, {2, 2, 2});
  Press(joystick, "Fly");
  EXPECT_FALSE(Flight().Flying());
  EXPECT_TRUE(Manager().IsCurrentAbility(Walk().AbilityCode()));
  EXPECT_TRUE(Body().useGravity);
  // The capsule has to stand upright again for walking, whatever its direction was in flight.
  EXPECT_EQ(hero.Get<physics::CapsuleCollider>()->direction, physics::Axis::Y);
  EXPECT_EQ(Camera().TargetCamOffset(), Camera().camOffset);
  EXPECT_EQ(Level().called, (std::vector<std::string>{"EnableFlyMode", "DisableFlyMode"}));
}

// The level hides its fly button when flight starts: on touch devices there is no way back.
TEST_F(HeroMotionTest, OnceTheAirLevelHidesItsFlyButtonTheTouchSwitchIsGone) {
  GameManager& session = GameManager::Instance();
  session.MobileController = true;
  session.isAirHero = true;
  engine::SceneObject& flyButton = world.CreateObject("FlyButton");
  Level().flyButton = flyButton;
  Frames(1);
  Press(joystick, "Fly");
  ASSERT_TRUE(Flight().Flying());
  // The level here is a double that only notes the call, so the test hides the button itself.
  flyButton.SetActive(false);  // as EnableFlyMode does
  Press(joystick, "Fly");
  EXPECT_TRUE(Flight().Flying());
  // The second press must not reach the level either, so the list still holds the one call.
  EXPECT_EQ(Level().called, std::vector<std::string>{"EnableFlyMode"});
}

// The fixed forward input thrusts the air hero along the camera's view, gravity off.
TEST_F(HeroMotionTest, TheFlyingAirHeroCruisesAheadWithoutFalling) {
  GameManager& session = GameManager::Instance();
  session.MobileController = true;
  session.Mode = 2;
  session.isAirHero = true;
  Seconds(0.5f);
  Press(joystick, "Fly");
  session.isFly = true;  // the level's EnableFlyMode, which the double only notes
  // Lifted well clear of the ground, so that touching it can neither slow the flight nor hold up a
  // falling hero.
  hero.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
  Seconds(1.0f);
  const glm::vec3 flown = hero.GetTransform().Position();
  EXPECT_GT(flown.z, 10.0f);
  // Under earth's gravity a second of free fall would cost about 4.9 units, so staying within 0.5
  // shows that gravity is off.
  EXPECT_NEAR(flown.y, 5.0f, 0.5f);
  // The steady speed at which thrust and drag balance. The fixed input of 0.8 times the default
  // flySpeed of 4 gives 3.2, which is scaled by the thrust constant and divided by the drag.
  const float cruise = 0.8f * Flight().flySpeed * HeroFlight::kThrustScale / HeroFlight::kAirDrag;
  EXPECT_NEAR(glm::length(Body().Velocity()), cruise, 0.5f);
}

TEST_F(HeroMotionTest, TheEngineInputFliesWithoutTheLevelsFlyMode) {
  GameManager::Instance().isAirHero = true;
  Frames(1);
  PressEngine("Fly");
  EXPECT_TRUE(Flight().Flying());
  // Only the touch path told the level to enable its fly mode. With the engine's input the flight
  // starts without that call, although the hero is the air hero here too.
  EXPECT_TRUE(Level().called.empty());
}

// The two ways another ability can hold the manager, each tried without the other so that one
// guard cannot hide the lack of the other.
struct BlockedFlyCase {
  const char* name;
  bool overrideByAim;
  bool lockByAim;
};

class BlockedFlyTest : public HeroMotionTest,
                       public ::testing::WithParamInterface<BlockedFlyCase> {};

TEST_P(BlockedFlyTest, TheFlyButtonChangesNothingWhileAnotherAbilityOverridesOrLocks) {
  GameManager::Instance().MobileController = true;
  GameManager::Instance().isAirHero = true;
  Frames(1);
  // The aim ability takes the override directly, without any aiming input, so only the manager's
  // state can stop the flight.
  if (GetParam().overrideByAim) Manager().OverrideWithAbility(Aim());
  if (GetParam().lockByAim) Manager().LockTempAbility(Aim().AbilityCode());
  Press(joystick, "Fly");
  // A refused press must leave no half-made switch: gravity, the current ability and the level all
  // stay as they were.
  EXPECT_FALSE(Flight().Flying());
  EXPECT_TRUE(Body().useGravity);
  EXPECT_TRUE(Manager().IsCurrentAbility(Walk().AbilityCode()));
  EXPECT_TRUE(Level().called.empty());
}

INSTANTIATE_TEST_SUITE_P(Guards, BlockedFlyTest,
                         ::testing::Values(BlockedFlyCase{"Overriding", true, false},
                                           BlockedFlyCase{"Locked", false, true}),
                         [](const ::testing::TestParamInfo<BlockedFlyCase>& param) {
                           return param.param.name;
                         });

// A jump holds the default ability's lock: flight may still switch on, and frees the lock.
TEST_F(HeroMotionTest, TheDefaultAbilitysLockDoesNotBlockFlightAndIsReleasedByIt) {
  Frames(1);
  // The same call as in the locked case above, but with the code of the default ability instead of
  // the aim ability's.
  Manager().LockTempAbility(Walk().AbilityCode());
  PressEngine("Fly");
  EXPECT_TRUE(Flight().Flying());
  EXPECT_FALSE(Manager().IsLockedByOther(0));
}

TEST_F(HeroMotionTest, TheWaterHerosHandsTakeTheMovingPoseFromSevenTenthsOfASecondOfMoving) {
  GameManager& session = GameManager::Instance();
  session.MobileController = true;
  session.isWaterHero = true;
  Frames(2);
  // At rest the gun is turned by 3 degrees and when moving by 273, a quarter turn back from it.
  // The gun turns within one frame of the stick moving, while the hands follow later.
  EXPECT_TRUE(TurnedTo(groundGun.Object(), {3.0f, 0.0f, 0.0f}));
  EXPECT_EQ(Ik().IKPoints.rightHand.Get(), Holder().RightIks[0].Get());

  joystick.SetAxis("Vertical", 1.0f);
  Frames(1);
  EXPECT_TRUE(TurnedTo(groundGun.Object(), {273.0f, 0.0f, 0.0f}));
  Seconds(0.6f);
  // Just over 0.6 s into moving the hands are still free of the gun. The next 0.2 s carry the time
  // past 0.7 s, when the delayed call puts them on the moving pose.
  EXPECT_FALSE(Ik().ikActive);
  Seconds(0.2f);
  EXPECT_TRUE(Ik().ikActive);
  EXPECT_EQ(Ik().IKPoints.rightHand.Get(), Holder().RightIks[1].Get());
  EXPECT_EQ(Ik().IKPoints.leftHand.Get(), Holder().LeftIks[1].Get());

  joystick.SetAxis("Vertical", 0.0f);
  Frames(1);
  // Stopping must cancel the delayed call, or it could put the hands of a standing hero on the
  // moving pose.
  EXPECT_FALSE(Manager().HasPendingCall("SetIk"));
  EXPECT_EQ(Ik().IKPoints.rightHand.Get(), Holder().RightIks[0].Get());
  EXPECT_TRUE(TurnedTo(groundGun.Object(), {3.0f, 0.0f, 0.0f}));
  // Switched off by hand so that a leftover call would show by switching it on again. The second
  // that follows is longer than the delay of 0.7 s.
  Ik().ikActive = false;
  Seconds(1.0f);
  EXPECT_FALSE(Ik().ikActive);
}

TEST_F(HeroMotionTest, TheHeroWalksForwardOnTheGroundJumpsToItsJumpHeightAndLands) {
  // Gives the hero time to settle on the ground, since the height read below is the base for the
  // jump.
  Seconds(0.5f);
  EXPECT_TRUE(Animator().GetBool("Grounded"));
  const float groundY = hero.GetTransform().Position().y;
  EXPECT_NEAR(groundY, 0.0f, 0.05f);

  input.SetAxis("Vertical", 1.0f);
  Seconds(1.0f);
  const glm::vec3 walked = hero.GetTransform().Position();
  EXPECT_GT(walked.z, 2.0f);  // camera-relative: the camera starts behind the hero, facing +z
  EXPECT_NEAR(walked.x, 0.0f, 0.1f);
  // The hero comes to a stop first, so this is a jump from standing; RunningJumpTest covers the
  // jump from a run.
  input.SetAxis("Vertical", 0.0f);
  Seconds(1.0f);

  input.SetButton("Jump", true);
  Frames(1);
  input.SetButton("Jump", false);
  float top = groundY;
  // The loop runs well past the landing. The highest point is kept frame by frame because the hero
  // is down again when it ends.
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    top = std::max(top, hero.GetTransform().Position().y);
    // By now the hero has been rising for about twenty frames, too high for the ground check to
    // still find the floor.
    if (i == 20) {
      EXPECT_FALSE(Animator().GetBool("Grounded"));
    }
  }
  EXPECT_NEAR(top - groundY, Walk().jumpHeight, 0.15f);
  EXPECT_FALSE(Walk().Jumping());
  EXPECT_FALSE(Animator().GetBool("Jump"));
  EXPECT_TRUE(Animator().GetBool("Grounded"));
  // The jump locks the manager while it lasts, and a lock left behind would keep other abilities
  // from taking over.
  EXPECT_FALSE(Manager().IsLockedByOther(0));
  EXPECT_NEAR(hero.GetTransform().Position().y, groundY, 0.05f);
}

struct StickCase {
  const char* name;
  float h;
  float v;
  float cameraTilt;  // the engine's "Mouse Y" meanwhile: negative looks down
  glm::vec3 facing;
};

class StickTest : public HeroMotionTest, public ::testing::WithParamInterface<StickCase> {};

// Camera-relative: the camera starts behind the hero, facing +z, so a stick to the right is +x.
// The hero turns towards the stick, stays upright whatever the camera's tilt, and runs at the run
// speed however far past full the stick reads.
TEST_P(StickTest, TheHeroTurnsTowardsTheStickAndRunsThatWay) {
  const StickCase& c = GetParam();
  Seconds(0.5f);
  input.SetAxis("Mouse Y", c.cameraTilt);
  input.SetAxis("Horizontal", c.h);
  input.SetAxis("Vertical", c.v);
  Seconds(2.5f);
  const glm::vec3 facing = glm::normalize(c.facing);
  // A dot product above 0.9999 allows less than one degree between the two directions. Forward is
  // compared in all three dimensions, so a hero leaning with the camera's tilt fails as well.
  EXPECT_GT(glm::dot(hero.GetTransform().Forward(), facing), 0.9999f);
  const glm::vec3 velocity = Body().Velocity();
  // Only the speed across the ground counts. On the full diagonal the stick's length is about
  // 1.41, yet the expected velocity keeps the run speed and is merely split evenly between x and
  // z.
  EXPECT_NEAR(glm::distance(glm::vec3(velocity.x, 0.0f, velocity.z),
                            facing * Walk().runSpeed * Walk().speedFactor),
              0.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Sticks, StickTest,
    ::testing::Values(StickCase{"Right", 1.0f, 0.0f, 0.0f, {1, 0, 0}},
                      StickCase{"Left", -1.0f, 0.0f, 0.0f, {-1, 0, 0}},
                      StickCase{"FullDiagonal", 1.0f, 1.0f, 0.0f, {1, 0, 1}},
                      StickCase{"AheadUnderACameraLookingDown", 0.0f, 1.0f, -1.0f, {0, 0, 1}}),
    [](const ::testing::TestParamInfo<StickCase>& param) { return param.param.name; });

// Records a jump out of a run: the speed before take-off, the highest point above the ground and
// the greatest speed across the ground while in the air.
class RunningJumpTest : public HeroMotionTest {
 protected:
  static float Across(glm::vec3 velocity) { return glm::length(glm::vec2(velocity.x, velocity.z)); }

  // Runs ahead at the run speed, jumps with the stick still forward and follows the jump to
  // its landing.
  void RunAndJump() {
    Seconds(0.5f);
    groundY = hero.GetTransform().Position().y;
    input.SetAxis("Vertical", 1.0f);
    Seconds(1.5f);
    runAt = Across(Body().Velocity());
    PressEngine("Jump");
    for (int i = 0; i < 150; ++i) {
      Frames(1);
      top = std::max(top, hero.GetTransform().Position().y - groundY);
      // The height is taken before this exit and the speed after it, so the landing frame can
      // raise top but never fastest. If no jump began, the loop ends at once and the height check
      // fails.
      if (!Walk().Jumping()) break;
      fastest = std::max(fastest, Across(Body().Velocity()));
    }
  }
  float Reach() { return Walk().sprintSpeed * Walk().speedFactor; }

  float groundY = 0.0f;
  float runAt = 0.0f;
  float top = 0.0f;
  float fastest = 0.0f;
};

// In the air the forward push adds to the run's speed until the sprint's speed, and stops there.
TEST_F(RunningJumpTest, OverFlatGroundTheJumpGainsSpeedUpToTheSprintsReachAndNoMore) {
  RunAndJump();
  EXPECT_NEAR(runAt, Walk().runSpeed * Walk().speedFactor, 0.1f);
  EXPECT_FALSE(Walk().Jumping()) << "landed";
  // Checked from both sides: a jump without the push would stay near the run speed, and one
  // without the limit would go beyond the reach.
  EXPECT_NEAR(fastest, Reach(), 0.25f);
  EXPECT_NEAR(top, Walk().jumpHeight, 0.15f);
}

// Pressed on a wall the hero would rub on it on the way up and the jump would fall short, be it
// by the run's speed at take-off or the push in the air. Neither comes: he rises as in the open.
TEST_F(RunningJumpTest, FacingAPillarTooHighToClearTheJumpGetsNoPushAndKeepsItsHeight) {
  auto& wall = world.CreateObject("Wall").Add<physics::BoxCollider>();
  wall.size = {1.2f, 2.6f, 1.0f};  // a pillar: the look ahead goes straight from the chest
  // The pillar stands on the ground, from 0 to 2.6 in height, and its near face is at z = 2.0 -
  // 0.5 = 1.5. A jump of 1.5 cannot clear it.
  wall.GetTransform().SetPosition({0.0f, 1.3f, 2.0f});
  RunAndJump();
  // The hero stays 0.4 short of the near face, so he was pressed against the pillar for the whole
  // jump and did not slip past it.
  EXPECT_NEAR(hero.GetTransform().Position().z, 1.5f - 0.4f, 0.05f) << "against the wall";
  EXPECT_FALSE(Walk().Jumping()) << "landed";
  EXPECT_LT(fastest, 0.5f);
  EXPECT_NEAR(top, Walk().jumpHeight, 0.1f);
}

}  // namespace
}  // namespace game
