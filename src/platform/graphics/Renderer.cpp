/*
 * Builds a renderer's materials on first request and returns the same instances afterwards.
 */
#include "platform/graphics/Renderer.h"

#include "platform/engine/World.h"

namespace graphics {

std::vector<Material>& Renderer::Materials() {
  // A flag rather than an emptiness test, so a list the caller has emptied is not refilled.
  if (!made_) {
    made_ = true;
    for (const std::string& name : materialNames) {
      instances_.emplace_back(name, glm::vec4(color, alpha));
    }
  }
  return instances_;
}

Material* Renderer::FirstMaterial() {
  std::vector<Material>& materials = Materials();
  if (materials.empty()) {
    GetWorld().LogError("the renderer on '" + Object().Name() + "' has no material");
    return nullptr;
  }
  return &materials.front();
}

}  // namespace graphics
