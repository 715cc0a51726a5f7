#pragma once

#include "platform/engine/TypeRegistry.h"

namespace game {

// Registers the four menu screens (main menu, mode, level and weapon selection).
void RegisterMenuScreenTypes(engine::TypeRegistry& registry);

}  // namespace game
