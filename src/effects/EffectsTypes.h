#pragma once

#include "platform/engine/TypeRegistry.h"

namespace game {

// Registers the visual effects with the scene-file registry.
void RegisterEffectsTypes(engine::TypeRegistry& registry);

}  // namespace game
