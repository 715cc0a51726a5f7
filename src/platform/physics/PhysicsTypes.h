#pragma once

#include "platform/engine/TypeRegistry.h"

namespace physics {

// Registers the physics kit's behaviours with the scene-file registry.
void RegisterPhysicsTypes(engine::TypeRegistry& registry);

}  // namespace physics
