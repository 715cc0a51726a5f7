#pragma once

#include "platform/engine/TypeRegistry.h"

namespace audio {

// Registers the audio kit's behaviours with the scene-file registry.
void RegisterAudioTypes(engine::TypeRegistry& registry);

}  // namespace audio
