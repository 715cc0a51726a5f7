/*
 * Starts a routine on the first frame that waits `time` seconds, then switches the object off
 * without destroying it.
 */
#include "effects/DisableObject.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"

namespace game {

ENGINE_REGISTER(DisableObject);

void DisableObject::OnFirstFrame() {
  StartRoutine(DisableLater());
}

engine::Routine DisableObject::DisableLater() {
  co_await engine::Seconds(time);
  Object().SetActive(false);
}

}  // namespace game
