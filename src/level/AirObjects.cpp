/*
 * Publishes the level's instance on its first frame and activates the listed objects when asked
 * to.
 */
#include "level/AirObjects.h"

#include "menus/MenuSteps.h"
#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(AirObjects);

engine::Ref<AirObjects> AirObjects::Static;

void AirObjects::OnFirstFrame() {
  Static = this;
}

void AirObjects::EnableObjects() {
  SetAllActive(objects, true);
}

}  // namespace game
