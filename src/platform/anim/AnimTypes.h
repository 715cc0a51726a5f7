#pragma once

#include "platform/engine/TypeRegistry.h"

namespace anim {

// Registers the animation kit's behaviours with the scene-file registry.
void RegisterAnimTypes(engine::TypeRegistry& registry);

}  // namespace anim
