/*
 * Flattens the world's enabled mesh renderers into one list, an entry per material, and sorts it
 * into drawing order.
 */
#include "render/MeshQueue.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/World.h"

namespace render {

std::vector<MeshDraw> CollectMeshDraws(const engine::World& world, glm::vec3 eye) {
  std::vector<MeshDraw> draws;
  for (graphics::MeshRenderer* renderer : world.FindBehaviours<graphics::MeshRenderer>()) {
    if (!renderer->Enabled()) continue;
    const glm::mat4 model = renderer->GetTransform().LocalToWorld();
    const float distance = glm::distance(eye, glm::vec3(model[3]));
    for (const graphics::Material& material : renderer->Materials()) {
      draws.push_back({renderer->shape, model, LookOf(material), distance});
    }
  }
  // Must be stable: two materials of one renderer tie on distance, and when they also share queue
  // and transparency, the second has to stay behind the first in the list to draw over it.
  std::stable_sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
    if (a.look.queue != b.look.queue) return a.look.queue < b.look.queue;
    if (a.look.transparent != b.look.transparent) return !a.look.transparent;
    return a.look.transparent ? a.distance > b.distance : a.distance < b.distance;
  });
  return draws;
}

}  // namespace render
