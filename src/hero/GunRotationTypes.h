#pragma once

#include "platform/engine/TypeRegistry.h"

namespace game {

// Registers the displayed gun's spin with the scene-file registry.
void RegisterGunRotationTypes(engine::TypeRegistry& registry);

}  // namespace game
