#pragma once

#include "platform/engine/TypeRegistry.h"

namespace game {

// Registers the behaviours of the session-state folder with the scene-file registry.
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace game
