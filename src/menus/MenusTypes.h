#pragma once

#include "platform/engine/TypeRegistry.h"

namespace game {

// Registers the menu screens' behaviours with the scene-file registry.
void RegisterMenusTypes(engine::TypeRegistry& registry);

}  // namespace game
