#pragma once

#include "platform/engine/TypeRegistry.h"

namespace weapons {

// Registers the weapons kit's behaviours with the scene-file registry.
void RegisterWeaponsTypes(engine::TypeRegistry& registry);

}  // namespace weapons
