#pragma once

#include "platform/engine/TypeRegistry.h"

namespace graphics {

// Registers the cameras and renderers with the scene-file registry.
void RegisterGraphicsTypes(engine::TypeRegistry& registry);

}  // namespace graphics
