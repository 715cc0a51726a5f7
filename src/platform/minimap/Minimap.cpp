/*
 * Registers Minimap and tests layers against the settings' mask.
 */
#include "platform/minimap/Minimap.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"

namespace minimap {

ENGINE_REGISTER(Minimap);

bool MinimapSettings::Shows(int layer) const {
  // A negative shift count is undefined, so the range check comes first.
  if (layer < 0 || layer >= engine::SceneObject::kLayerCount) return false;
  return (layerMask >> layer) & 1u;
}

}  // namespace minimap
