/*
 * Recolours a gun model by writing one tint into every material of its listed parts.
 */
#include "menus/GunFinish.h"

#include <string>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/graphics/Renderer.h"

namespace game {

ENGINE_REGISTER(GunFinish);

void GunFinish::Apply(int index) {
  if (index < 0 || static_cast<size_t>(index) >= tints.size()) {
    GetWorld().LogError("GunFinish on '" + Object().Name() + "': there is no finish " +
                        std::to_string(index));
    return;
  }
  const glm::vec3 tint = tints[static_cast<size_t>(index)];
  for (const engine::ObjectRef& part : parts) {
    // Empty entries, and below them parts without a renderer, are passed over so the remaining
    // parts still take the finish.
    if (!part) continue;
    graphics::Renderer* renderer = part->Get<graphics::Renderer>();
    if (!renderer) continue;
    for (graphics::Material& material : renderer->Materials()) {
      // The tint supplies red, green and blue; the material keeps its own alpha.
      material.SetColor(glm::vec4(tint, material.Alpha()));
    }
  }
}

}  // namespace game
