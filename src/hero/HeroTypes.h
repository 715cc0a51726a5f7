#pragma once

#include "platform/engine/TypeRegistry.h"

namespace game {

// Registers the hero's weapon behaviours (fire input, weapon HUD, reload indicator holder) with
// the scene-file registry.
void RegisterHeroTypes(engine::TypeRegistry& registry);

}  // namespace game
