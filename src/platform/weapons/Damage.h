#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/ObjectRef.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace physics {
class Collider;
}

namespace weapons {

// The message every damage receiver answers, with the damage as an int.
inline constexpr char kApplyDamage[] = "ApplyDamage";
// Sent to an object when its receiver dies; no receiver required.
inline constexpr char kOnDead[] = "OnDead";
// The upward modifier of every explosion push.
inline constexpr float kExplosionLift = 3.0f;

bool HasTag(const std::vector<std::string>& tags, const engine::SceneObject& object);

// One of a receiver's hit sounds, at random with equal chances ("" when it has none); a list of
// one takes no draw from the world's random numbers.
std::string PickSound(engine::World& world, const std::vector<std::string>& sounds);

// A copy of `effect` at the pose: through the shared pool when the effect carries the pool
// component and a pool exists, else a plain copy. nullptr when `effect` is empty.
engine::SceneObject* SpawnEffect(engine::World& world, const engine::TemplateRef& effect,
                                 glm::vec3 position, const glm::quat& rotation);

// "ApplyDamage" to `target`, carrying `source` to the flight receivers there (they remember their
// last attacker); every other behaviour that binds the message gets the plain damage.
void SendDamage(engine::SceneObject& target, int damage, engine::SceneObject* source);

// The explosion push on the body the collider moves with, if it has one.
void PushWithExplosion(const physics::Collider& collider, float force, glm::vec3 centre,
                       float radius);

}  // namespace weapons
