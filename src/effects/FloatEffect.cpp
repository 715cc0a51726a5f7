/*
 * Picks an axis and an end point from `movement` on the first frame, then leaves the bobbing to a
 * ping-pong tween.
 */
#include "effects/FloatEffect.h"

#include <string>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"

namespace game {

ENGINE_REGISTER(FloatEffect);

void FloatEffect::OnFirstFrame() {
  // The targets are absolute local coordinates, so the offset is added to where the object starts:
  // from a local y of 2.0, yMove swings between 2.0 and 2.1. The tween needs "islocal" to read
  // them in the same space.
  const glm::vec3 start = GetTransform().LocalPosition();
  std::string axis;
  float target = 0.0f;
  switch (movement) {
    case moveType::xMove:
      axis = "x";
      target = start.x + 0.07f;
      break;
    case moveType::yMove:
      axis = "y";
      target = start.y + 0.1f;
      break;
    case moveType::zMove:
      axis = "z";
      target = start.z + 0.07f;
      break;
    default:
      return;  // not one of the three axes: the object stays still
  }
  tween::Tweens::Of(GetWorld())
      .MoveTo(Object(), {{axis, target},
                         {"time", time},
                         {"islocal", true},
                         {"easeType", "linear"},
                         {"loopType", "pingPong"}});
}

}  // namespace game
