#include "effects/DisableObject.h"

#include "platform/engine/SceneObject.h"

namespace game {

void DisableObject::OnFirstFrame() {
  StartRoutine(DisableLater());
}

engine::Routine DisableObject::DisableLater() {
  co_await engine::Seconds(time);
  Object().SetActive(false);
}

}  // namespace game
