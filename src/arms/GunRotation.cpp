#include "arms/GunRotation.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"

namespace game {

ENGINE_REGISTER(GunRotation);

void GunRotation::OnEnabled() {
  // The target mixes a quaternion component with degrees, as the model's spin always has: the
  // result is a far-off negative angle, so the spin restarts only after very many turns.
  const float target = GetTransform().LocalRotation().y - 150000.0f;
  tween::Tweens::Of(GetWorld())
      .RotateTo(Object(), {{"y", target},
                           {"islocal", true},
                           {"speed", speed},
                           {"easeType", "linear"},
                           {"loopType", "loop"}});
}

}  // namespace game
