/*
 * Flattens the world's enabled mesh renderers into a sorted draw list, one entry per renderer and
 * material. JustHit runs once per call; Under then looks for its objects along each renderer's
 * parent chain, and a match whitens the colour before the entry is queued.
 */
#include "render/MeshQueue.h"

#include <algorithm>

#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/weapons/Strikes.h"

namespace render {

namespace {

// A fighter the hero hit a moment ago flashes white, all of it: the blow lands on the object with
// the receiver, the parts hang below it.
constexpr double kHitFlashSeconds = 0.12;
constexpr float kHitFlashWhite = 0.65f;

// May hold the same object twice after two quick hits, which is harmless because Under only
// searches it. Empty when the world has no Strikes service.
std::vector<const engine::SceneObject*> JustHit(const engine::World& world) {
  std::vector<const engine::SceneObject*> hit;
  const auto* strikes = world.Service<weapons::Strikes>();
  if (!strikes) return hit;
  strikes->ForEachSince(world.Time().time - kHitFlashSeconds, [&](const weapons::Strike& strike) {
    const engine::SceneObject* target = strike.target.Get();
    const engine::SceneObject* attacker = strike.attacker.Get();
    if (target && attacker && attacker->CompareTag("Player")) hit.push_back(target);
  });
  return hit;
}

bool Under(const engine::SceneObject& object, const std::vector<const engine::SceneObject*>& hit) {
  for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
    if (std::find(hit.begin(), hit.end(), o) != hit.end()) return true;
  }
  return false;
}

}  // namespace

std::vector<MeshDraw> CollectMeshDraws(const engine::World& world, glm::vec3 eye) {
  std::vector<MeshDraw> draws;
  const std::vector<const engine::SceneObject*> hit = JustHit(world);
  for (graphics::MeshRenderer* renderer : world.FindBehaviours<graphics::MeshRenderer>()) {
    if (!renderer->Enabled()) continue;
    const glm::mat4 model = renderer->GetTransform().LocalToWorld();
    const float distance = glm::distance(eye, glm::vec3(model[3]));
    const bool flashing = !hit.empty() && Under(renderer->Object(), hit);
    for (const graphics::Material& material : renderer->Materials()) {
      MaterialLook look = LookOf(material);
      if (flashing) {
        // A channel of 0.2 becomes 0.2 * 0.35 + 0.65 = 0.72. Alpha is kept, so a half-faded object
        // stays half-faded.
        look.color = glm::vec4(glm::mix(glm::vec3(look.color), glm::vec3(1.0f), kHitFlashWhite),
                               look.color.a);
      }
      draws.push_back({renderer->shape, model, look, distance});
    }
  }
  // Stability matters: materials of one renderer share a distance, so on a full tie they keep
  // their order and the second still draws over the first. Opaque and transparent are split before
  // distances are compared, because the two sort in opposite directions.
  std::stable_sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
    if (a.look.queue != b.look.queue) return a.look.queue < b.look.queue;
    if (a.look.transparent != b.look.transparent) return !a.look.transparent;
    return a.look.transparent ? a.distance > b.distance : a.distance < b.distance;
  });
  return draws;
}

}  // namespace render
