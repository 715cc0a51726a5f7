/*
 * Tilts the object once, then leaves the spin to a looping tween.
 */
#include "effects/Rotation.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"

namespace game {

ENGINE_REGISTER(Rotation);

void Rotation::OnFirstFrame() {
  GetTransform().RotateLocal({0.0f, 0.0f, 5.0f});
  // -1080 degrees is three whole turns, so each restart meets the same heading.
  tween::Tweens::Of(GetWorld())
      .RotateTo(Object(),
                {{"y", -1080}, {"time", 0.8f}, {"easeType", "linear"}, {"loopType", "loop"}});
}

}  // namespace game
