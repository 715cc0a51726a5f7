/*
 * Registers IKControl with the engine's type registry and defines nothing else.
 */
#include "hero/IKControl.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(IKControl);

}  // namespace game
