#include "enemies/JetSpawner.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(JetSpawner);

}  // namespace game
