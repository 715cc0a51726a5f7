#pragma once

#include "platform/engine/TypeRegistry.h"

namespace game {

// Registers the camera and touch behaviours with the scene-file registry.
void RegisterCameraTypes(engine::TypeRegistry& registry);

}  // namespace game
