#include "effects/LoopRotate.h"

#include <string>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"

namespace game {

ENGINE_REGISTER(LoopRotate);

namespace {

// 278 turns; at these speeds the restart comes after twenty to thirty minutes.
constexpr float kManyTurns = 100080.0f;

}  // namespace

void LoopRotate::OnFirstFrame() {
  std::string axis = "y";
  float target = kManyTurns;
  float speed = 0.0f;
  switch (movement) {
    case speedType::normal:
      speed = 55.0f;
      break;
    case speedType::medium:
      speed = 65.0f;
      break;
    case speedType::hard:
      speed = 75.0f;
      break;
    case speedType::xRotate:
      axis = "x";
      target = -kManyTurns;
      speed = 80.0f;
      break;
    default:
      return;  // not one of the four spins: the object stays still
  }
  tween::Tweens::Of(GetWorld())
      .RotateTo(Object(),
                {{axis, target}, {"speed", speed}, {"easeType", "linear"}, {"loopType", "loop"}});
}

}  // namespace game
