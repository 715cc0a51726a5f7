// The displayed gun's spin: about the local vertical axis at the scene's speed, started afresh at
// each enabling.

#include <cmath>

#include "arms/GunRotation.h"
#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/kits/Kits.h"
#include "platform/tween/Tweens.h"

namespace game {
namespace {

using engine::SceneObject;

class GunRotationTest : public engine::WorldTest {
 protected:
  GunRotationTest() {
    engine::AddRegisteredTypes(registry);
    kits::AddKits(world, kits::Physics::None);
  }

  // Lays the gun out as the scene does: fields set before the object comes to life.
  GunRotation& MakeGun(SceneObject& parent, float speed) {
    SceneObject& gun = world.CreateObject("Gun", &parent);
    gun.SetActive(false);
    gun.Add<GunRotation>().speed = speed;
    gun.SetActive(true);
    return *gun.Get<GunRotation>();
  }
  // Both rotations turn a body the same way (a quaternion and its negation are one rotation).
  static void ExpectSameRotation(const glm::quat& actual, glm::vec3 eulerDegrees) {
    EXPECT_NEAR(std::abs(glm::dot(actual, engine::EulerToQuat(eulerDegrees))), 1.0f, 1e-5f)
        << "expected Euler angles " << eulerDegrees.x << ", " << eulerDegrees.y << ", "
        << eulerDegrees.z;
  }
};

TEST_F(GunRotationTest, SpinsTheNegativeWayAboutItsLocalVerticalAxisAtItsSpeed) {
  SceneObject& stand = world.CreateObject("Stand");
  stand.GetTransform().SetLocalEulerAngles({0, 0, 30});  // a tilted stand: the spin stays local
  GunRotation& spin = MakeGun(stand, 40.0f);
  RunSeconds(1.0f);
  ExpectSameRotation(spin.GetTransform().LocalRotation(), {0, -40, 0});
  RunSeconds(2.0f);
  ExpectSameRotation(spin.GetTransform().LocalRotation(), {0, -120, 0});
}

TEST_F(GunRotationTest, RunsToTheRotationsYLessAHundredAndFiftyThousandDegreesThenRestarts) {
  SceneObject& stand = world.CreateObject("Stand");
  SceneObject& gun = world.CreateObject("Gun", &stand);
  gun.GetTransform().SetLocalEulerAngles({0, 90, 0});
  gun.SetActive(false);
  const float speed = 150000.0f;  // fast, so the run is about a second long
  gun.Add<GunRotation>().speed = speed;
  gun.SetActive(true);
  // The target takes the quaternion's y, not the Euler angle: the run is 150000 - y + 90 degrees.
  const double start = 90.0;
  const double target = std::sin(glm::radians(45.0)) - 150000.0;
  const double runTime = (start - target) / speed;
  const double now = 61.0 / 60.0;  // just past the restart
  const double angle = start + (target - start) * std::fmod(now, runTime) / runTime;
  Frames(61);
  ExpectSameRotation(gun.GetTransform().LocalRotation(), {0, static_cast<float>(angle), 0});
}

TEST_F(GunRotationTest, EnablingItAgainStartsTheSpinAfreshInPlaceOfTheLast) {
  GunRotation& spin = MakeGun(world.CreateObject("Stand"), 40.0f);
  tween::Tweens& kit = tween::Tweens::Of(world);
  RunSeconds(0.5f);
  spin.SetEnabled(false);
  kit.Pause(spin.Object());  // as a drag on the model does
  RunSeconds(0.5f);
  EXPECT_EQ(kit.Count(spin.Object()), 1);  // disabling does not stop the spin it started
  spin.SetEnabled(true);
  kit.Resume(spin.Object());
  EXPECT_EQ(kit.Count(spin.Object()), 1);
  RunSeconds(1.0f);
  ExpectSameRotation(spin.GetTransform().LocalRotation(), {0, -60, 0});
}

TEST_F(GunRotationTest, WithoutASpeedFromTheSceneItSpinsNotAndSaysWhy) {
  GunRotation& spin = MakeGun(world.CreateObject("Stand"), 0.0f);
  EXPECT_EQ(tween::Tweens::Of(world).Count(spin.Object()), 0);
  EXPECT_EQ(TakeErrors(),
            std::vector<std::string>{"rotate-to on 'Gun': \"speed\" must be above 0"});
}

}  // namespace
}  // namespace game
