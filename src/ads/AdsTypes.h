#pragma once

#include "platform/engine/TypeRegistry.h"

namespace game {

// Registers the advertising behaviours with the scene-file registry.
void RegisterAdsTypes(engine::TypeRegistry& registry);

}  // namespace game
