#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Kit.h"
#include "platform/engine/ObjectRef.h"
#include "platform/physics/Queries.h"

namespace engine {
class World;
}

namespace physics {

class Body;
class Collider;

// The simulation of one engine World: every enabled collider and body on an active object, on
// Bullet. A kit of the world (made with the others, kits::AddKits): it steps in the world's fixed
// step (after the behaviours' fixed hooks); the enter hooks (OnTriggerEnter, OnCollisionEnter) run
// at the end of that step.
//
// Pairs that meet: a dynamic body with anything; a kinematic body (or a collider moving with a
// body) with triggers and with other moving colliders only when one of them is a trigger; static
// colliders never with each other; colliders of one body never with each other.
//
// Queries see the colliders as the last physics step left them, plus any collider that became
// active since; call SyncTransforms first to see objects moved since the step.
class PhysicsWorld : public engine::Kit {
 public:
  static constexpr float kMinMass = 1e-4f;  // kg; smaller masses are raised to it

  // Makes the world's physics, which the world owns from then on: kits::AddKits makes every kit.
  static PhysicsWorld& Add(engine::World& world);
  // For World::AddKit only: Add is the way to make one.
  explicit PhysicsWorld(engine::World& world);
  ~PhysicsWorld() override;

  // The world's physics, or nullptr for a world made without (kits::Physics::None).
  static PhysicsWorld* Find(const engine::World& world);

  // m/s^2: (0, -9.81, 0).
  glm::vec3 Gravity() const;

  // One physics step of `seconds`; the world's fixed step calls it with 1/50 s.
  void Step(float seconds);
  void RunPhase(engine::Phase phase) override;
  // Brings every collider and kinematic body to where its object is now.
  void SyncTransforms();

  // The casts pass over the colliders of `ignored` (those on it and on the body it carries)
  // unexamined: a cast that starts inside its own character costs no more than one in the open.
  //
  // The nearest hit along the ray, if any. `direction` need not be of unit length.
  std::optional<Hit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnbounded,
                             LayerMask mask = kDefaultQueryMask, Triggers triggers = Triggers::Hit,
                             const engine::SceneObject* ignored = nullptr);
  // Every hit along the ray, nearest first.
  std::vector<Hit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnbounded,
                              LayerMask mask = kDefaultQueryMask, Triggers triggers = Triggers::Hit,
                              const engine::SceneObject* ignored = nullptr);
  // A ball of `radius` swept along the ray: the first collider it touches, if any.
  std::optional<Hit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                float maxDistance = kUnbounded, LayerMask mask = kDefaultQueryMask,
                                Triggers triggers = Triggers::Hit,
                                const engine::SceneObject* ignored = nullptr);
  // Whether SphereCast would find a hit. It stops at the first one found, so it costs less
  // when there are several.
  bool SphereCastHits(glm::vec3 origin, float radius, glm::vec3 direction,
                      float maxDistance = kUnbounded, LayerMask mask = kDefaultQueryMask,
                      Triggers triggers = Triggers::Hit,
                      const engine::SceneObject* ignored = nullptr);
  // Every collider the swept ball touches, nearest first.
  std::vector<Hit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                 float maxDistance = kUnbounded, LayerMask mask = kDefaultQueryMask,
                                 Triggers triggers = Triggers::Hit,
                                 const engine::SceneObject* ignored = nullptr);
  // The colliders touching or inside the ball, each once, in the order the broadphase finds them.
  std::vector<engine::Ref<Collider>> OverlapSphere(glm::vec3 centre, float radius,
                                                   LayerMask mask = kDefaultQueryMask,
                                                   Triggers triggers = Triggers::Hit);

  // Colliders and bodies join while enabled on an active object (their hooks call these).
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Body& body);
  void Unregister(Body& body);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace physics
