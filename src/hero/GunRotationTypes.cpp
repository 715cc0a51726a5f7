/*
 * Adds GunRotation and its speed to the registry it is given.
 */
#include "hero/GunRotationTypes.h"

#include "hero/GunRotation.h"

namespace game {

void RegisterGunRotationTypes(engine::TypeRegistry& registry) {
  registry.Add<GunRotation>("GunRotation").Field("speed", &GunRotation::speed);
}

}  // namespace game
