#pragma once

// A world with the effects and the graphics kit registered, and the readings the effect tests
// share.

#include <cmath>

#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/kits/Kits.h"
#include "platform/tween/Tweens.h"

namespace game {

class EffectsTest : public engine::WorldTest {
 protected:
  EffectsTest() {
    engine::AddRegisteredTypes(registry);
    kits::AddKits(world, kits::Physics::None);
  }

  int TweensOn(const engine::SceneObject& object) { return tween::Tweens::Of(world).Count(object); }

  // Both rotations turn a body the same way (a quaternion and its negation are one rotation).
  static void ExpectSameRotation(const glm::quat& actual, glm::vec3 eulerDegrees) {
    EXPECT_NEAR(std::abs(glm::dot(actual, engine::EulerToQuat(eulerDegrees))), 1.0f, 1e-6f)
        << "expected Euler angles " << eulerDegrees.x << ", " << eulerDegrees.y << ", "
        << eulerDegrees.z;
  }
};

}  // namespace game
