#pragma once

#include "platform/engine/TypeRegistry.h"

namespace ui {

// Registers the UI kit's behaviours with the scene-file registry.
void RegisterUiTypes(engine::TypeRegistry& registry);

}  // namespace ui
