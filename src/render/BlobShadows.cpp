/*
 * Works out where the soft discs under fighters and vehicles lie, how wide they are and how dark.
 * CollectShadowSpots gathers the candidates, first by damage receiver and then by tag, and hands
 * each to AddSpot, which finds the surface below, measures the object and appends a spot. One
 * `seen` list runs through all the passes, so an object found in several ways still casts a single
 * shadow.
 */
#include "render/BlobShadows.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/FlightDamageReceiver.h"
#include "platform/weapons/GroundDamageReceiver.h"

namespace render {

namespace {

constexpr const char* kShadowTags[] = {"Player", "Enemy"};
constexpr float kSmallest = 0.5f;  // m of radius
constexpr float kLargest = 7.0f;
constexpr float kRayLift = 0.5f;  // the ray starts this far above the object's origin
constexpr float kSpread = 1.8f;   // the soft edge reaches past the drawn parts

// Climbs the parents from `part`; the object itself counts as within, so a collider on the root is
// recognised as its own too.
bool Within(const engine::SceneObject& part, const engine::SceneObject& whole) {
  for (const engine::SceneObject* o = &part; o; o = o->Parent()) {
    if (o == &whole) return true;
  }
  return false;
}

// How far from the object's origin, across the ground, its drawn parts reach.
float ReachAcross(const engine::SceneObject& object, glm::vec3 origin) {
  // Walks the active tree and keeps the farthest edge of an enabled renderer: a part 1 m off the
  // origin whose larger ground scale is 2 reaches 1 + 0.5 * 2 = 2 m. Rotation is not considered.
  // With nothing drawn the reach stays 0 and the clamp makes it kSmallest.
  float reach = 0.0f;
  const auto visit = [&](const engine::SceneObject& o, const auto& self) -> void {
    if (!o.ActiveInHierarchy()) return;
    if (const auto* mesh = o.Get<graphics::MeshRenderer>(); mesh && mesh->Enabled()) {
      const glm::vec3 at = o.GetTransform().Position();
      const glm::vec3 scale = glm::abs(o.GetTransform().LossyScale());
      const float across = glm::distance(glm::vec2(at.x, at.z), glm::vec2(origin.x, origin.z));
      // A plane counts only by the distance of its centre, so a large flat part does not widen the
      // disc.
      const float extent = mesh->shape == graphics::Shape::Plane ? 0.0f : 0.5f;
      reach = std::max(reach, across + extent * std::max(scale.x, scale.z));
    }
    for (const engine::SceneObject* child : o.Children()) self(*child, self);
  };
  visit(object, visit);
  return std::clamp(reach, kSmallest, kLargest);
}

// The sea's highest wave over its rest height, as the lit shader rolls it.
constexpr float kWaveCrest = 0.31f;

// The height of what lies under `origin`, and whether it is water.
std::optional<std::pair<float, bool>> SurfaceBelow(const engine::World& world,
                                                   const engine::SceneObject& object,
                                                   glm::vec3 origin,
                                                   const std::vector<float>& waterLevels) {
  std::optional<std::pair<float, bool>> surface;
  if (physics::PhysicsWorld* physics = physics::PhysicsWorld::Find(world)) {
    const glm::vec3 from = origin + glm::vec3(0.0f, kRayLift, 0.0f);
    // The first hit that is not the object's own ends the search, so this relies on the hits
    // coming nearest first.
    for (const physics::Hit& hit :
         physics->RaycastAll(from, {0.0f, -1.0f, 0.0f}, kShadowReach + kRayLift,
                             physics::kDefaultQueryMask, physics::Triggers::Ignore)) {
      const engine::SceneObject* hitObject = hit.object.Get();
      if (hitObject && Within(*hitObject, object)) continue;
      surface = {hit.point.y, false};
      break;
    }
  }
  // Solid ground within the sea's waves (a surface to ride on, laid at the water) is water too.
  for (const float level : waterLevels) {
    // With water at 0, ground at 0.2 is below the crest of 0.31 and becomes water, while ground at
    // 0.5 stays solid. Water gets no distance limit here; AddSpot drops what is too far below.
    if (level <= origin.y + kRayLift && (!surface || level + kWaveCrest > surface->first)) {
      surface = {level, true};
    }
  }
  return surface;
}

void AddSpot(const engine::World& world, const engine::SceneObject& object,
             const std::vector<float>& waterLevels, std::vector<const engine::SceneObject*>& seen,
             std::vector<ShadowSpot>& spots) {
  if (!object.ActiveInHierarchy()) return;
  if (std::find(seen.begin(), seen.end(), &object) != seen.end()) return;
  // Marked before the surface is looked for, so an object with nothing below it is not tried again
  // by a later pass.
  seen.push_back(&object);
  const glm::vec3 origin = object.GetTransform().Position();
  const auto surface = SurfaceBelow(world, object, origin, waterLevels);
  if (!surface) return;
  const auto [surfaceY, onWater] = *surface;
  // An origin slightly under the surface counts as touching it, which keeps the strength at 1 or
  // less.
  const float height = std::max(origin.y - surfaceY, 0.0f);
  const float strength = 1.0f - height / kShadowReach;
  if (strength <= 0.0f) return;
  // Rising widens the disc while it fades: a reach of 2 m at 10 m height gives 2 * 1.8 * 1.25 =
  // 4.5 m of radius at strength 0.75.
  const float radius = ReachAcross(object, origin) * kSpread * (1.0f + height / kShadowReach);
  spots.push_back({{origin.x, surfaceY, origin.z}, radius, strength, onWater});
}

}  // namespace

std::vector<ShadowSpot> CollectShadowSpots(const engine::World& world,
                                           const std::vector<float>& waterLevels) {
  std::vector<ShadowSpot> spots;
  std::vector<const engine::SceneObject*> seen;
  for (const auto* receiver : world.FindBehaviours<weapons::GroundDamageReceiver>()) {
    AddSpot(world, receiver->Object(), waterLevels, seen, spots);
  }
  for (const auto* receiver : world.FindBehaviours<weapons::FlightDamageReceiver>()) {
    AddSpot(world, receiver->Object(), waterLevels, seen, spots);
  }
  for (const char* tag : kShadowTags) {
    world.ForEachWithTag(tag, [&](const engine::SceneObject& object) {
      AddSpot(world, object, waterLevels, seen, spots);
    });
  }
  return spots;
}

}  // namespace render
