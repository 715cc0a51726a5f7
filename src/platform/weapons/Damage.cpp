/*
 * Helpers for weapon hits: matching tags, choosing a sound, spawning effects, delivering damage
 * and pushing bodies. They are free functions that keep no state of their own; the pool, random
 * numbers and type registry are reached through the world.
 */
#include "platform/weapons/Damage.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/weapons/FlightDamageReceiver.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"

namespace weapons {

// An empty tag list matches nothing.
bool HasTag(const std::vector<std::string>& tags, const engine::SceneObject& object) {
  return std::find(tags.begin(), tags.end(), object.Tag()) != tags.end();
}

std::string PickSound(engine::World& world, const std::vector<std::string>& sounds) {
  // With fewer than two sounds there is nothing to choose, so no random number is drawn.
  if (sounds.size() < 2) return sounds.empty() ? std::string() : sounds.front();
  return sounds[static_cast<size_t>(world.Rng().Range(0, static_cast<int>(sounds.size())))];
}

engine::SceneObject* SpawnEffect(engine::World& world, const engine::TemplateRef& effect,
                                 glm::vec3 position, const glm::quat& rotation) {
  engine::SceneObject* original = effect.Get();
  if (!original) return nullptr;
  ObjectPool* pool = ObjectPool::Find(world);
  // Pooling needs both a pool in the world and a PooledObject on the template; otherwise a fresh
  // copy is made.
  if (pool && original->Get<PooledObject>()) return pool->Spawn(*original, position, rotation);
  return world.CreateCopy(*original, position, rotation);
}

void SendDamage(engine::SceneObject& target, int damage, engine::SceneObject* source) {
  if (!target.ActiveInHierarchy()) return;
  engine::World& world = target.GetWorld();
  // Handles are collected first because a receiver may destroy or add behaviours while it handles
  // the damage, which would upset a loop over the live list.
  std::vector<engine::BehaviourHandle> handles;
  for (const auto& b : target.Behaviours()) handles.emplace_back(b.get());
  for (const engine::BehaviourHandle& h : handles) {
    engine::Behaviour* b = h.Get();
    if (!b) continue;
    if (auto* flight = dynamic_cast<FlightDamageReceiver*>(b)) {
      flight->TakeDamage(damage, source);
      // Skips the call by name, so a flight receiver is not damaged twice for one hit.
      continue;
    }
    const engine::TypeInfo* type = world.Registry().Of(*b);
    // Receivers found by name get only the amount; the source is not passed on.
    if (type && type->FindMethod(kApplyDamage)) world.CallMethod(*b, kApplyDamage, damage);
  }
}

void PushWithExplosion(const physics::Collider& collider, float force, glm::vec3 centre,
                       float radius) {
  // A collider without a body is left alone.
  if (physics::Body* body = collider.AttachedBody()) {
    body->AddExplosionForce(force, centre, radius, kExplosionLift);
  }
}

}  // namespace weapons
