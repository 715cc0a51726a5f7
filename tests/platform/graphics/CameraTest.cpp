// Cameras: the main camera and rays through window pixels.

#include <cmath>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"

namespace graphics {
namespace {

// Checks which camera a world picks as its main one, and where a ray through a window pixel starts
// and points. The fixture registers the component types, and the tests build their cameras with
// MakeCamera in the inherited world. The expected angles rest on the camera's default field of
// view and on the design size that applies when no screen is provided.
class CameraTest : public engine::WorldTest {
 protected:
  CameraTest() { engine::AddRegisteredTypes(registry); }

  Camera& MakeCamera(const std::string& name, bool main) {
    Camera& camera = world.CreateObject(name).Add<Camera>();
    camera.main = main;
    return camera;
  }
};

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneMarkedMainOnAnActiveObject) {
  EXPECT_EQ(Camera::Main(world), nullptr);
  MakeCamera("Side", false);
  Camera& hidden = MakeCamera("Hidden", true);
  Camera& off = MakeCamera("Off", true);
  Camera& play = MakeCamera("Play", true);
  hidden.Object().SetActive(false);
  off.SetEnabled(false);
  // Side is not marked main, Hidden's object is inactive and Off is disabled, so Play is chosen
  // although it was made last.
  EXPECT_EQ(Camera::Main(world), &play);
  hidden.Object().SetActive(true);
  // Hidden was made before Play, so it wins as soon as its object is active again: the choice
  // follows the present state and is not remembered.
  EXPECT_EQ(Camera::Main(world), &hidden);
}

TEST_F(CameraTest, ThePointerRayLeavesThroughThePixelWithinTheFieldOfView) {
  Camera& camera = MakeCamera("Cam", true);
  camera.GetTransform().SetPosition({0, 1, -10});
  const glm::vec2 screen = Screen::SizeIn(world);
  EXPECT_EQ(screen, Screen::kDesignSize);

  const Ray centre = camera.PointerRay(screen * 0.5f, screen);
  EXPECT_EQ(centre.origin, glm::vec3(0, 1, -10));
  // The camera is not turned, so the ray through the middle pixel runs straight along +z.
  EXPECT_NEAR(centre.direction.z, 1.0f, 1e-6f);

  // The top edge of the window is half the vertical field of view above forward; x grows right.
  const Ray top = camera.PointerRay({screen.x * 0.5f, 0.0f}, screen);
  EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30.0f, 1e-3f);
  const Ray right = camera.PointerRay({screen.x, screen.y * 0.5f}, screen);
  EXPECT_GT(right.direction.x, 0.0f);
  // x over z is the tangent of the horizontal half angle: tan 30° times the 16:9 aspect, about
  // 0.577 * 1.778 = 1.026.
  EXPECT_NEAR(right.direction.x / right.direction.z, std::tan(glm::radians(30.0f)) * 16.0f / 9.0f,
              1e-4f);
}

TEST_F(CameraTest, AProvidedScreenSizeIsUsed) {
  Screen screen{{800.0f, 600.0f}};
  world.Provide(&screen);
  EXPECT_EQ(Screen::SizeIn(world), glm::vec2(800, 600));
}

}  // namespace
}  // namespace graphics
