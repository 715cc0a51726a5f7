#pragma once

#include "platform/engine/TypeRegistry.h"

namespace ads_sdk {

// Registers the ads kit's behaviours (the second ad network's manager) with the scene-file
// registry.
void RegisterAdsSdkTypes(engine::TypeRegistry& registry);

}  // namespace ads_sdk
