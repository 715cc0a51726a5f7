// The orbit cameras: resting over the shoulder, drag and pitch caps, pulling in when scenery
// blocks the line of sight, easing towards targets, and the flying hero turning with the view.

#include "camera/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {

using engine::SceneObject;

// Compares by distance with a tolerance of 1e-3 and puts both points into the failure text, which
// a bare comparison of the distance would not show.
testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected) {
  if (glm::distance(actual, expected) < 1e-3f) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}

class OrbitCameraTest : public engine::WorldTest {
 protected:
  OrbitCameraTest() {
    // The game state is one record shared by the whole process, so flags such as isWaterHero or
    // Mode set by one test would otherwise reach the next.
    GameManager::ResetInstanceForTests();
    world.Provide(&joystick);
    world.Provide(&input);
    // Both inputs are advanced at the start of each frame, so an axis value set between frames is
    // there when the behaviours run.
    world.AddSystem(engine::World::Phase::FrameBegin, [this] {
      joystick.BeginFrame();
      input.BeginFrame();
    });
    physics::CapsuleCollider& capsule = hero.Add<physics::CapsuleCollider>();
    capsule.center = {0, 1, 0};
  }
  void TearDown() override {
    GameManager::ResetInstanceForTests();
    WorldTest::TearDown();
  }

  // The camera object as a level lays it out: a camera component and the orbit behaviour, with
  // its fields set before it comes to life.
  template <class Orbit = OrbitCamLand>
  Orbit& Place() {
    SceneObject& object = world.CreateObject("Main Camera");
    // Activation is what starts the behaviours, so the object stays inactive until the player is
    // set; otherwise the orbit would start without a hero to place itself by.
    object.SetActive(false);
    // `lens` and `camera` point at the object placed last. A test that places several in turn
    // destroys the old one first, through `camera`, before calling this again.
    lens = &object.Add<graphics::Camera>();
    Orbit& orbit = object.Add<Orbit>();
    orbit.player = hero;
    object.SetActive(true);
    camera = &object;
    return orbit;
  }

  // A thin solid wall across the view behind the hero, its face towards the hero at `z`.
  physics::BoxCollider& WallAtZ(float z) {
    auto& wall = world.CreateObject("Wall").Add<physics::BoxCollider>();
    wall.size = {20.0f, 20.0f, 0.06f};
    // The box is centred on its position and 0.06 thick, so half of that is taken off to bring the
    // front face to `z`: for -1.75 the centre is at -1.78 and the wall fills -1.81 to -1.75.
    wall.GetTransform().SetPosition({0, 0, z - 0.03f});
    return wall;
  }

  glm::vec3 Position() const { return camera->GetTransform().Position(); }
  // Degrees, positive looks up.
  float Pitch() const { return glm::degrees(std::asin(camera->GetTransform().Forward().y)); }

  input::Joystick joystick;
  input::Input input;
  physics::PhysicsWorld& physics = physics::PhysicsWorld::Add(world);
  SceneObject& hero = world.CreateObject("Player");
  SceneObject* camera = nullptr;
  graphics::Camera* lens = nullptr;
};

TEST_F(OrbitCameraTest, RestsOverTheShoulderOfTheTurnedHeroWithZeroPitch) {
  hero.GetTransform().SetPosition({3, 0, 5});
  hero.GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
  OrbitCamera& orbit = Place();
  // Hero (3, 0, 5) plus pivot (0, 1, 0) plus camera offset (0.4, 0.5, -2), with no turn applied
  // yet. The heading is already taken over, as the next check shows, but the position follows it
  // once frames run.
  EXPECT_TRUE(Near(Position(), glm::vec3(3.4f, 1.5f, 3.0f))) << "placed unturned when created";
  EXPECT_FLOAT_EQ(orbit.GetH(), 90.0f);
  RunSeconds(1.0f);
  // Pivot one up; then 0.4 to the hero's right (-z) and 2 behind (-x).
  EXPECT_TRUE(Near(Position(), glm::vec3(1.0f, 1.5f, 4.6f)));
  EXPECT_TRUE(Near(camera->GetTransform().Forward(), glm::vec3(1, 0, 0)));
  EXPECT_FLOAT_EQ(Pitch(), 0.0f);
}

TEST_F(OrbitCameraTest, SwitchedOnAgainItTakesUpBehindItsPlayerWhereverTheSceneLeftHim) {
  OrbitCamera& orbit = Place();
  joystick.SetAxis("Mouse X", 1.0f);
  joystick.SetAxis("Mouse Y", 1.0f);
  // Leaves the view turned and tilted, so that the checks at the end can tell a fresh start from a
  // resumed one.
  RunSeconds(1.0f);
  joystick.SetAxis("Mouse X", 0.0f);
  joystick.SetAxis("Mouse Y", 0.0f);
  camera->SetActive(false);
  hero.GetTransform().SetPosition({10, 0, 0});
  camera->SetActive(true);
  // The hero turns after the activation and before the next frame, so a heading read at the moment
  // of activation alone would be out of date.
  hero.GetTransform().SetEulerAngles({0, -90, 0});  // turned after the camera came back on
  RunSeconds(1.0f);
  // The heading may be held as 270 or as -90; the remainder brings both to -90.
  EXPECT_NEAR(std::remainder(orbit.GetH(), 360.0f), -90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Pitch(), 0.0f);
  EXPECT_TRUE(Near(camera->GetTransform().Forward(), glm::vec3(-1, 0, 0)));
}

TEST_F(OrbitCameraTest, TheOnScreenDragTurnsAndTiltsItUnlessTheEngineInputIsInUse) {
  OrbitCamera& orbit = Place();
  joystick.SetAxis("Mouse X", 1.0f);
  joystick.SetAxis("Mouse Y", 0.5f);
  RunSeconds(1.0f);
  EXPECT_NEAR(orbit.GetH(), 6.0f, 1e-3f) << "6 degrees a second at full drag";
  EXPECT_NEAR(Pitch(), 3.0f, 1e-3f);

  // The joystick keeps its old values on purpose. If it still counted, its +6 would cancel the -6
  // from the engine axis and the heading would stay at 6, and the pitch would go on from 3 to 6.
  GameManager::Instance().MobileController = false;
  input.SetAxis("Mouse X", -1.0f);
  RunSeconds(1.0f);
  EXPECT_NEAR(orbit.GetH(), 0.0f, 1e-3f) << "the engine's own axis, the joystick ignored";
  EXPECT_NEAR(Pitch(), 3.0f, 1e-3f);
}

TEST_F(OrbitCameraTest, PitchStaysWithinItsCapsAndTheWaterHerosCapOverridesAnySetting) {
  struct Case {
    bool waterHero;
    float setCap;  // NAN: none set
    float drag;
    float pitch;
  };
  // The first case shows the cap of 30 that holds when none is set, the second a lower one being
  // obeyed. The water hero gets 4.2 with or without a set cap, while the lower limit stays at -60
  // for him too.
  for (const Case& c : {Case{false, NAN, 1.0f, 30.0f}, Case{false, 10.0f, 1.0f, 10.0f},
                        Case{true, NAN, 1.0f, 4.2f}, Case{true, 50.0f, 1.0f, 4.2f},
                        Case{true, 50.0f, -1.0f, -60.0f}, Case{false, NAN, -1.0f, -60.0f}}) {
    SCOPED_TRACE(testing::Message()
                 << "water " << c.waterHero << " cap " << c.setCap << " drag " << c.drag);
    GameManager::Instance().isWaterHero = c.waterHero;
    OrbitCamera& orbit = Place();
    // NAN compares unequal even to itself, so "none set" has to be asked with isnan.
    if (!std::isnan(c.setCap)) orbit.SetMaxVerticalAngle(c.setCap);
    joystick.SetAxis("Mouse Y", c.drag);
    // At 6 degrees a second this is 120 degrees of drag, enough to run into either limit.
    RunSeconds(20.0f);
    EXPECT_NEAR(Pitch(), c.pitch, 1e-3f);
    world.Destroy(*camera);
    // One frame lets the destroyed camera go before the next case places its own.
    Frames(1);
  }
}

TEST_F(OrbitCameraTest, AWallBehindTheHeroPullsTheCameraInToTheFirstStepThatSeesTheHero) {
  struct Case {
    float wallFace;
    float z;
  };
  // The camera tries its full distance of 2 first and then comes closer by 0.5 at a time. With the
  // face at -1.75 the spot at -2.0 is hidden and -1.5 is clear; with the face at -0.25 it has to
  // come all the way to 0. The wall at -2.6 stands behind the full distance and changes nothing.
  for (const Case& c : {Case{-1.75f, -1.5f}, Case{-1.25f, -1.0f}, Case{-0.75f, -0.5f},
                        Case{-0.25f, 0.0f}, Case{-2.6f, -2.0f}}) {
    SCOPED_TRACE(testing::Message() << "wall at " << c.wallFace);
    physics::BoxCollider& wall = WallAtZ(c.wallFace);
    Place();
    RunSeconds(3.0f);
    EXPECT_TRUE(Near(Position(), glm::vec3(0.4f, 1.5f, c.z)));
    world.Destroy(*camera);
    world.Destroy(wall.Object());
    Frames(1);
  }
}

TEST_F(OrbitCameraTest, AnOffsetThatNeverClearsEndsAtTheLastStepTriedShortOfThePivot) {
  OrbitCamera& orbit = Place();
  // A wall between the hero and every spot 2 to its right.
  auto& wall = world.CreateObject("Wall").Add<physics::BoxCollider>();
  wall.size = {0.06f, 20.0f, 20.0f};
  wall.GetTransform().SetPosition({1, 0, 0});
  orbit.SetTargetOffsets({0, 1, 0}, {2, 0.5f, -2.2f});
  RunSeconds(3.0f);
  // The pull-in ends 0.2 behind the pivot; the lens then stops on the hero's side of the wall
  // instead of looking at it from behind.
  EXPECT_NEAR(Position().x, 0.97f - 0.2f, 0.02f);
  EXPECT_NEAR(Position().y, 1.5f, 1e-3f);
  EXPECT_NEAR(Position().z, -0.2f, 1e-3f);
}

TEST_F(OrbitCameraTest, AWallBesideTheHeroKeepsTheShoulderOffsetOutOfIt) {
  // The hero walks along a building on his right: its face 0.3 from him, the shoulder offset 0.4,
  // so no step of the pull-in clears and the lens ends beside his head, stopped short of the wall.
  auto& building = world.CreateObject("Building").Add<physics::BoxCollider>();
  building.size = {4.0f, 20.0f, 40.0f};
  building.GetTransform().SetPosition({2.3f, 0, 0});
  Place();
  for (int frame = 0; frame < 120; ++frame) {
    hero.GetTransform().SetPosition({0, 0, 0.05f * static_cast<float>(frame)});
    Frames(1);
    ASSERT_LT(Position().x, 0.3f - 0.15f) << "inside the building at frame " << frame;
  }
  EXPECT_NEAR(Position().y, 1.5f, 1e-3f);
}

TEST_F(OrbitCameraTest, AQuickTiltUpNeverTakesTheLensBelowTheGround) {
  auto& ground = world.CreateObject("Ground").Add<physics::BoxCollider>();
  ground.size = {100.0f, 1.0f, 100.0f};
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  OrbitCamera& orbit = Place();
  orbit.maxVerticalAngle = 70.0f;
  orbit.ResetMaxVerticalAngle();
  orbit.verticalAimingSpeed = 600.0f;  // a hard flick of the view upwards
  RunSeconds(1.0f);
  joystick.SetAxis("Mouse Y", 1.0f);
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    ASSERT_GT(Position().y, 0.1f) << "under the ground at frame " << frame;
  }
  EXPECT_NEAR(Pitch(), 70.0f, 1e-3f);
}

TEST_F(OrbitCameraTest, ATriggerVolumeInTheWayDoesNotPullItIn) {
  // The same wall as in the first case of the solid walls, where the camera came in to -1.5; as a
  // trigger it leaves the full distance of 2.
  WallAtZ(-1.75f).isTrigger = true;
  Place();
  RunSeconds(3.0f);
  EXPECT_TRUE(Near(Position(), glm::vec3(0.4f, 1.5f, -2.0f)));
}

// The sight lines run to and from the hero's chest, so the floor he stands on is never in the way,
// level, tilted down from above or up from low behind him.
TEST_F(OrbitCameraTest, TheFloorUnderTheHeroNeverPullsItIn) {
  auto& floor = world.CreateObject("Floor").Add<physics::BoxCollider>();
  floor.size = {40.0f, 1.0f, 40.0f};
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  for (const float drag : {0.0f, -1.0f, 1.0f}) {
    SCOPED_TRACE(testing::Message() << "drag " << drag);
    Place();
    joystick.SetAxis("Mouse Y", drag);
    RunSeconds(6.0f);  // 6 degrees a second: at the pitch cap or the floor of it
    const float pitch = std::clamp(36.0f * drag, -60.0f, 30.0f);
    ASSERT_NEAR(Pitch(), pitch, 1e-3f);
    const glm::vec3 full =
        glm::vec3(0, 1, 0) + engine::EulerToQuat({-pitch, 0, 0}) * glm::vec3(0.4f, 0.5f, -2.0f);
    EXPECT_TRUE(Near(Position(), full));
    world.Destroy(*camera);
    Frames(1);
  }
}

TEST_F(OrbitCameraTest, OffsetsAndFieldOfViewEaseTowardsTheirTargetsAndBack) {
  OrbitCamera& orbit = Place();
  lens->fieldOfView = 60.0f;
  orbit.SetFOV(90.0f);
  orbit.SetXCamOffset(-0.4f);
  orbit.SetTargetOffsets({0, 2, 0}, {-0.4f, 0.5f, -2.0f});
  Frames(1);
  // The gap is 30 degrees, so one frame adds 0.5.
  EXPECT_NEAR(lens->fieldOfView, 60.5f, 1e-3f) << "a 1/60 share of the gap a frame";
  EXPECT_NEAR(Position().x, 0.4f - 0.8f / 6.0f, 1e-4f) << "a 10/60 share of the gap a frame";
  // This measures how far the pivot in use is from the one passed in: it has risen from 1 to 7/6,
  // which leaves 5/6 of the way to 2.
  EXPECT_NEAR(orbit.GetCurrentPivotMagnitude({0, 2, 0}), 5.0f / 6.0f, 1e-4f);
  RunSeconds(3.0f);
  EXPECT_TRUE(Near(Position(), glm::vec3(-0.4f, 2.5f, -2.0f)));

  orbit.ResetTargetOffsets();
  // The reset straight after the set has to win, or the camera would come to rest higher than 1.5.
  orbit.SetYCamOffset(1.5f);
  orbit.ResetYCamOffset();
  RunSeconds(3.0f);
  EXPECT_TRUE(Near(Position(), glm::vec3(0.4f, 1.5f, -2.0f)));
  orbit.ResetFOV();
  // The field of view eases ten times slower than the offsets: after 3 s about 5% of the gap, some
  // 1.5 degrees, would still be open, too much for the tolerance below.
  RunSeconds(20.0f);
  EXPECT_NEAR(lens->fieldOfView, 60.0f, 0.1f);
}

TEST_F(OrbitCameraTest, OnlyTheLandCameraTurnsTheHeroAndOnlyWhileTheAirHeroFlies) {
  struct Case {
    bool land;
    int mode;
    bool fly;
    bool turns;
  };
  // Each of the last three cases breaks one condition of the first: not flying, another mode, the
  // other camera class.
  for (const Case& c : {Case{true, 2, true, true}, Case{true, 2, false, false},
                        Case{true, 1, true, false}, Case{false, 2, true, false}}) {
    SCOPED_TRACE(testing::Message() << "land " << c.land << " mode " << c.mode << " fly " << c.fly);
    GameManager::Instance().Mode = c.mode;
    GameManager::Instance().isFly = c.fly;
    // Set again for each case, since the first one leaves the hero turned. The roll of 20 shows
    // whether the turn overwrites it.
    hero.GetTransform().SetEulerAngles({0, 0, 20});
    if (c.land) {
      Place<OrbitCamLand>();
    } else {
      Place<ThirdPersonOrbitCamBasicAir>();
    }
    joystick.SetAxis("Mouse X", 1.0f);
    joystick.SetAxis("Mouse Y", 1.0f);
    RunSeconds(1.0f);
    // The view has turned 6 degrees right and tilted 6 up (an Euler x of -6); the roll stays.
    const glm::quat expected =
        engine::EulerToQuat(c.turns ? glm::vec3(-6, 6, 20) : glm::vec3(0, 0, 20));
    const glm::quat turned = hero.GetTransform().Rotation();
    // Two axes fix a rotation completely. The quaternions are not compared themselves, because q
    // and -q stand for the same rotation.
    EXPECT_TRUE(Near(turned * glm::vec3(0, 0, 1), expected * glm::vec3(0, 0, 1)));
    EXPECT_TRUE(Near(turned * glm::vec3(0, 1, 0), expected * glm::vec3(0, 1, 0)));
    joystick.SetAxis("Mouse X", 0.0f);
    joystick.SetAxis("Mouse Y", 0.0f);
    world.Destroy(*camera);
    Frames(1);
  }
}

TEST_F(OrbitCameraTest, WithoutAHeroItStaysPutAndAHeroWithoutACapsuleIsReported) {
  Place();
  world.Destroy(hero);
  // The position is taken after the frame in which the hero goes, so the comparison covers only
  // the time without him.
  Frames(1);
  const glm::vec3 before = Position();
  joystick.SetAxis("Mouse X", 1.0f);
  RunSeconds(1.0f);
  EXPECT_EQ(Position(), before);
  EXPECT_TRUE(errors.empty());

  SceneObject& bare = world.CreateObject("Bare");
  SceneObject& object = world.CreateObject("Other Camera");
  object.SetActive(false);
  // This object gets no graphics::Camera and its player no capsule, so activating it reports both,
  // in that order, without a frame being run.
  object.Add<OrbitCamLand>().player = bare;
  object.SetActive(true);
  const std::vector<std::string> lines = TakeErrors();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("no camera"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("'Bare' carries no capsule collider"), std::string::npos) << lines[1];
}

TEST(OrbitCameraType, TheLevelScenesCanPlaceBothAndSetTheirFields) {
  engine::TypeRegistry registry;
  engine::AddRegisteredTypes(registry);
  for (const char* name : {"ThirdPersonOrbitCamBasicAir", "OrbitCamLand"}) {
    const engine::TypeInfo* type = registry.Find(name);
    // Stops here if the name is unknown, as the loop below goes through the pointer.
    ASSERT_NE(type, nullptr) << name;
    for (const char* field :
         {"player", "pivotOffset", "camOffset", "smooth", "horizontalAimingSpeed",
          "verticalAimingSpeed", "maxVerticalAngle", "minVerticalAngle", "XAxis", "YAxis"}) {
      EXPECT_NE(type->FindField(field), nullptr) << name << "." << field;
    }
  }
}

}  // namespace
}  // namespace game
