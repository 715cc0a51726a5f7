// The cut-scene camera helpers: widening field of view, sideways drift while looking at a target,
// and the billboard that turns with the view camera.

#include "camera/BillboardBar.h"
#include "camera/FOV.h"
#include "camera/LookAt.h"
#include "camera/TouchFixture.h"
#include "platform/ui/Canvas.h"

namespace game {
namespace {

using engine::SceneObject;
using CameraHelpersTest = TouchTest;

TEST_F(CameraHelpersTest, FovWidensAtItsSpeedUpToItsTargetAndNeverNarrows) {
  SceneObject& closeUp = world.CreateObject("CloseUp");
  graphics::Camera& narrow = closeUp.Add<graphics::Camera>();
  narrow.fieldOfView = 57.0f;
  closeUp.Add<FOV>();
  SceneObject& wide = world.CreateObject("Wide");
  graphics::Camera& already = wide.Add<graphics::Camera>();
  already.fieldOfView = 70.0f;
  wide.Add<FOV>();
  SceneObject& there = world.CreateObject("There");
  graphics::Camera& atTarget = there.Add<graphics::Camera>();
  atTarget.fieldOfView = 60.0f;
  there.Add<FOV>();

  // The widening goes at 2 degrees a second: 57 becomes 59 after one second and reaches 60 half a
  // second into the next.
  RunSeconds(1.0f);
  EXPECT_NEAR(narrow.fieldOfView, 59.0f, 1e-3f);
  RunSeconds(1.0f);
  EXPECT_GE(narrow.fieldOfView, 60.0f);
  RunSeconds(3.0f);
  // The last step is not cut off at the target, so the view may end up wider by up to one frame's
  // worth, 2 * kFrame, and then stays there.
  EXPECT_LT(narrow.fieldOfView, 60.0f + 2.0f * kFrame + 1e-4f);
  // Cameras that start at or beyond the target are left exactly as they were, hence the comparison
  // without a tolerance.
  EXPECT_EQ(already.fieldOfView, 70.0f);
  EXPECT_EQ(atTarget.fieldOfView, 60.0f);
}

TEST_F(CameraHelpersTest, FovWidensOnScaledTime) {
  SceneObject& closeUp = world.CreateObject("CloseUp");
  graphics::Camera& camera = closeUp.Add<graphics::Camera>();
  camera.fieldOfView = 50.0f;
  closeUp.Add<FOV>();
  world.SetTimeScale(0.5f);
  RunSeconds(1.0f);
  // RunSeconds counts unscaled time, so at half speed one second adds 2 * 0.5 = 1 degree. With the
  // scale at zero the view stands still.
  EXPECT_NEAR(camera.fieldOfView, 51.0f, 1e-3f);
  world.SetTimeScale(0.0f);
  RunSeconds(1.0f);
  EXPECT_NEAR(camera.fieldOfView, 51.0f, 1e-3f);
}

TEST_F(CameraHelpersTest, FovOnAnObjectWithoutACameraSaysSo) {
  world.CreateObject("Empty").Add<FOV>();
  // Two frames run but a single error is expected, so the complaint must not be repeated each
  // frame.
  Frames(2);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"FOV on 'Empty' found no camera on its object"});
}

TEST_F(CameraHelpersTest, LookAtDriftsAlongItsRightAxisAndKeepsLookingAtTheTarget) {
  SceneObject& hero = world.CreateObject("Hero");
  hero.GetTransform().SetPosition({0, 1, 0});
  SceneObject& shot = world.CreateObject("Shot");
  shot.GetTransform().SetPosition({0, 1, -5});
  LookAt& look = shot.Add<LookAt>();
  look.target = hero;
  look.speed = 2.0f;
  Frames(1);
  // From z -5 looking at the hero, the right axis is +X, so the first frame's drift shows up
  // wholly in x.
  EXPECT_NEAR(shot.GetTransform().Position().x, 2.0f * world.Time().smoothDelta, 1e-5f);
  // At speed 2 for two seconds the camera travels an arc of 4 on a circle of radius 5, or 0.8
  // radians, which puts x near 5 * sin(0.8) = 3.6. Each step follows the tangent, so the distance
  // creeps up slightly; the tolerance of 0.1 leaves room for that.
  RunSeconds(2.0f);
  const glm::vec3 toHero =
      glm::normalize(hero.GetTransform().Position() - shot.GetTransform().Position());
  EXPECT_GT(glm::dot(shot.GetTransform().Forward(), toHero), 0.99999f);
  EXPECT_NEAR(shot.GetTransform().Right().y, 0.0f, 1e-5f) << "world up: the shot never rolls";
  // Drifting sideways while turning to the target: it circles, staying as far from it.
  EXPECT_GT(shot.GetTransform().Position().x, 3.0f);
  EXPECT_NEAR(glm::distance(shot.GetTransform().Position(), hero.GetTransform().Position()), 5.0f,
              0.1f);
}

TEST_F(CameraHelpersTest, LookAtDriftsByTheSmoothedFrameTimeNotTheFramesOwn) {
  SceneObject& hero = world.CreateObject("Hero");
  SceneObject& shot = world.CreateObject("Shot");
  shot.GetTransform().SetPosition({0, 0, -5});
  LookAt& look = shot.Add<LookAt>();
  look.target = hero;
  look.speed = 2.0f;
  // A few even frames let the smoothed time settle before the hitch.
  Frames(10);
  const glm::vec3 from = shot.GetTransform().Position();
  // Taken before the step, because the drift follows the axis the camera had then and the turn
  // towards the target comes after it.
  const glm::vec3 right = shot.GetTransform().Right();
  world.Step(0.25f);  // a hitch: the smoothed time follows only a fifth of the way
  const float smoothed = world.Time().smoothDelta;
  // A fifth of 0.25 s is 0.05 s, to which four fifths of an ordinary frame are added. Drifting by
  // the frame's own time would instead move the camera 2 * 0.25 = 0.5 units in one jump.
  ASSERT_LT(smoothed, 0.1f);
  const glm::vec3 moved = shot.GetTransform().Position() - from;
  // The part of the move along the old right axis and its whole length are both 2 * smoothed, so
  // nothing went in any other direction.
  EXPECT_NEAR(glm::dot(moved, right), 2.0f * smoothed, 1e-4f);
  EXPECT_NEAR(glm::length(moved), 2.0f * smoothed, 1e-4f);
}

TEST_F(CameraHelpersTest, BillboardWithoutACameraFindsTheMainOneThenFacesItsWayFromTheNextFrame) {
  mainCamera->GetTransform().SetEulerAngles({20, 135, 0});
  SceneObject& bar = world.CreateObject("HealthBar");
  ui::Canvas& canvas = bar.Add<ui::Canvas>();
  BillboardBar& billboard = bar.Add<BillboardBar>();
  // The first frame is spent on finding the main camera and handing it to the canvas on the same
  // object; turning begins with the second.
  Frames(1);
  EXPECT_EQ(billboard.m_Camera.Get(), mainCamera);
  EXPECT_EQ(canvas.camera.Get(), mainCamera);
  EXPECT_EQ(bar.GetTransform().Forward(), glm::vec3(0, 0, 1));  // not yet turned
  Frames(1);
  // The bar takes the camera's own direction and does not point at its position, so its up axis
  // matches too, including the tilt of 20 degrees.
  EXPECT_GT(glm::dot(bar.GetTransform().Forward(), mainCamera->GetTransform().Forward()), 0.99999f);
  EXPECT_GT(glm::dot(bar.GetTransform().Up(), mainCamera->GetTransform().Up()), 0.99999f);
}

TEST_F(CameraHelpersTest, BillboardWhoseCameraIsInactiveTurnsToTheMainCamera) {
  SceneObject& cutScene = world.CreateObject("CutSceneCamera");
  graphics::Camera& other = cutScene.Add<graphics::Camera>();
  cutScene.GetTransform().SetEulerAngles({0, 90, 0});
  BillboardBar& billboard = world.CreateObject("Bar").Add<BillboardBar>();
  // With a camera already set there is nothing to search for, so the bar turns within the first
  // frame; a yaw of 90 degrees faces +X.
  billboard.m_Camera = &other;
  Frames(1);
  EXPECT_GT(glm::dot(billboard.GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.99999f);
  cutScene.SetActive(false);
  // As in the test before, replacing the camera and turning to it take a frame each. The main
  // camera has not been rotated here, so the bar ends up facing +Z.
  Frames(2);
  EXPECT_EQ(billboard.m_Camera.Get(), mainCamera);
  EXPECT_GT(glm::dot(billboard.GetTransform().Forward(), glm::vec3(0, 0, 1)), 0.99999f);
}

}  // namespace
}  // namespace game
