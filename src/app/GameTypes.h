#pragma once

#include "platform/engine/TypeRegistry.h"

namespace app {

// Every behaviour type the scene files may place: the kits' and the game's.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace app
