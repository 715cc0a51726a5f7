#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace minimap {

// What the whole map draws of the ground below, set by code: the level's set-up clears the mask
// for flight, and the map then shows the fighters over the sky.
struct MinimapSettings {
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr uint32_t kNoLayers = 0u;

  uint32_t layerMask = kAllLayers;  // bit n set: objects on layer n are drawn

  bool Shows(int layer) const;
};

// The small top-down map of the gameplay screen, centred on the object it follows.
class Minimap : public engine::Behaviour {
 public:
  engine::ObjectRef target;  // the followed object; the player, replaced when the player changes
  float range = 60.0f;       // world distance from the followed object to the map's edge
  float radius = 1.0f;       // the map's radius in the units it is drawn in
  MinimapSettings settings;

  ENGINE_DESCRIBE(Minimap) {
    ENGINE_FIELD(target);
    ENGINE_FIELD(range).Positive();
    ENGINE_FIELD(radius).Positive();
  }
};

}  // namespace minimap
