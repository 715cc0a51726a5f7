/*
 * Registers the two concrete fire inputs; their behaviour is in the header's template.
 */
#include "arms/GunHandle.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(GunHandlePlane);
ENGINE_REGISTER(GunHandleGround);

}  // namespace game
