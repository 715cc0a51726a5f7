/*
 * Hands the spin to a looping tween on the first frame; nothing is done per frame here.
 */
#include "effects/BoatRotator.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"

namespace game {

ENGINE_REGISTER(BoatRotator);

void BoatRotator::OnFirstFrame() {
  // 100080 degrees is 278 whole turns, so a restart causes no jump; at 50 degrees per second it
  // comes after about 33 minutes.
  tween::Tweens::Of(GetWorld())
      .RotateTo(Object(), {{"x", 100080},
                           {"islocal", true},
                           {"speed", speed},
                           {"easeType", "linear"},
                           {"loopType", "loop"}});
}

}  // namespace game
