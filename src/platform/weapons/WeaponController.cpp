/*
 * Registers both controller variants; their logic is in the header's template.
 */
#include "platform/weapons/WeaponController.h"

#include "platform/engine/RegisteredTypes.h"

namespace weapons {

ENGINE_REGISTER(GroundWeaponController);
ENGINE_REGISTER(FlightWeaponController);

}  // namespace weapons
