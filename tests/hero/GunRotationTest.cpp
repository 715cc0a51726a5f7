// The displayed gun's spin: about the local vertical axis at the scene's speed, one more spin per
// enabling.

#include <cmath>

#include "hero/GunRotation.h"
#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/tween/Tweens.h"

namespace game {
namespace {

using engine::SceneObject;

class GunRotationTest : public engine::WorldTest {
 protected:
  GunRotationTest() { engine::AddRegisteredTypes(registry); }

  // Lays the gun out as the scene does: fields set before the object comes to life.
  GunRotation& MakeGun(SceneObject& parent, float speed) {
    SceneObject& gun = world.CreateObject("Gun", &parent);
    gun.SetActive(false);
    gun.Add<GunRotation>().speed = speed;
    gun.SetActive(true);
    return *gun.Get<GunRotation>();
  }
};

TEST_F(GunRotationTest, SpinsTheNegativeWayAboutItsLocalVerticalAxisAtItsSpeed) {
  SceneObject& stand = world.CreateObject("Stand");
  stand.GetTransform().SetLocalEulerAngles({0, 0, 30});  // a tilted stand: the spin stays local
  GunRotation& spin = MakeGun(stand, 40.0f);
  RunSeconds(1.0f);
  const glm::quat local = spin.GetTransform().LocalRotation();
  EXPECT_NEAR(std::abs(glm::dot(local, engine::EulerToQuat({0, -40, 0}))), 1.0f, 1e-5f);
  RunSeconds(2.0f);
  EXPECT_NEAR(
      std::abs(glm::dot(spin.GetTransform().LocalRotation(), engine::EulerToQuat({0, -120, 0}))),
      1.0f, 1e-5f);
}

TEST_F(GunRotationTest, EnablingItASecondTimeStartsAFurtherSpin) {
  GunRotation& spin = MakeGun(world.CreateObject("Stand"), 40.0f);
  tween::Tweens& kit = tween::Tweens::Of(world);
  EXPECT_EQ(kit.Count(spin.Object()), 1);
  spin.SetEnabled(false);
  RunSeconds(0.5f);
  EXPECT_EQ(kit.Count(spin.Object()), 1);  // disabling does not stop the spin it started
  spin.SetEnabled(true);
  EXPECT_EQ(kit.Count(spin.Object()), 2);
}

TEST_F(GunRotationTest, WithoutASpeedFromTheSceneItSpinsNotAndSaysWhy) {
  GunRotation& spin = MakeGun(world.CreateObject("Stand"), 0.0f);
  EXPECT_EQ(tween::Tweens::Of(world).Count(spin.Object()), 0);
  EXPECT_EQ(TakeErrors(),
            std::vector<std::string>{"rotate-to on 'Gun': \"speed\" must be above 0"});
}

}  // namespace
}  // namespace game
