/*
 * Registers the type by name; the turning itself comes from TargetLook.
 */
#include "enemies/AILookBoat.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(AILookBoat);

}  // namespace game
