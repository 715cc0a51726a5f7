/*
 * Starts a routine on the first frame that waits `time` seconds, then has the world destroy the
 * object.
 */
#include "effects/DestroyObject.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(DestroyObject);

void DestroyObject::OnFirstFrame() {
  StartRoutine(DestroyLater());
}

engine::Routine DestroyObject::DestroyLater() {
  co_await engine::Seconds(time);
  GetWorld().Destroy(Object());
}

}  // namespace game
