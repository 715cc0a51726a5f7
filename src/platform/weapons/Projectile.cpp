/*
 * Flies a shot from launch to removal. OnEnabled starts each flight afresh, also for a reused
 * copy. Each physics step then checks the lifetime, turns towards the target, sweeps the path
 * ahead and either moves on or ends at a hit. End shows the effects, lets the subclass explode,
 * and returns the shot to its pool or destroys it. Subclasses decide only how damage is delivered,
 * through Explode and HitObject.
 */
#include "platform/weapons/Projectile.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/Bursts.h"
#include "platform/weapons/Damage.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"
#include "platform/weapons/Strikes.h"

namespace weapons {

void Projectile::OnEnabled() {
  launchTime_ = GetWorld().Time().fixedTime;
  launchedFrom_ = GetTransform().Position();
  spent_ = false;
}

float Projectile::FlownSeconds() const {
  // Subtracted as doubles and only then narrowed, so a long-running clock does not cost the short
  // difference its precision.
  return static_cast<float>(GetWorld().Time().fixedTime - launchTime_);
}

void Projectile::OnFixedStep() {
  if (spent_) return;
  engine::World& world = GetWorld();
  const float seconds = world.Time().delta;
  if (world.Time().fixedTime - launchTime_ >= LifeTime) {
    // Both flags follow Explosive: a plain shot that times out leaves neither effect nor spark.
    End(Explosive, Explosive);
    return;
  }
  TurnTowardsTarget(seconds);
  engine::Transform& transform = GetTransform();
  const glm::vec3 forward = transform.Forward();
  // The sweep covers exactly this step's path, so a fast shot cannot skip a thin collider: 60
  // units/s over 0.02 s sweeps 1.2 units.
  const float travel = Speed * seconds;
  if (physics::PhysicsWorld* physics = physics::PhysicsWorld::Find(world)) {
    for (const physics::Hit& hit :
         physics->SphereCastAll(transform.Position(), HitRadius, forward, travel,
                                physics::kDefaultQueryMask, physics::Triggers::Ignore)) {
      engine::SceneObject* object = hit.object.Get();
      if (!object || FiredBySameOwner(*object)) continue;
      // Moved up to the contact first, so the effect and explosion are centred there and not where
      // the step began.
      transform.SetPosition(transform.Position() + forward * hit.distance);
      // An ignored or same-tagged object takes no direct damage but still stops the shot.
      // Explosive shots deal theirs in End.
      if (!Explosive && !HasTag(IgnoreTag, *object) && object->Tag() != Object().Tag()) {
        const ShotScope shot(world, Owner.Get(), launchedFrom_);
        HitObject(*object);
      }
      End(Explosive, true);
      return;
    }
  }
  transform.SetPosition(transform.Position() + forward * travel);
}

namespace {

// The middle of the target's solid body, where a shot that seeks it heads: a target standing on
// the ground (or floating in the water) has its origin at the surface, where a shot aimed at it
// would strike the surface short of it.
glm::vec3 AimPoint(const engine::SceneObject& target) {
  const engine::Transform& transform = target.GetTransform();
  for (const auto& behaviour : target.Behaviours()) {
    const auto* collider = dynamic_cast<const physics::Collider*>(behaviour.get());
    if (collider && collider->Enabled() && !collider->isTrigger) {
      // The collider's centre is in the target's local space.
      return transform.TransformPoint(collider->center);
    }
  }
  return transform.Position();
}

}  // namespace

void Projectile::TurnTowardsTarget(float seconds) {
  engine::SceneObject* target = Target.Get();
  if (!target || !target->ActiveInHierarchy() || TurnSpeed <= 0.0f) return;
  engine::Transform& transform = GetTransform();
  const glm::vec3 toTarget = AimPoint(*target) - transform.Position();
  if (glm::length(toTarget) < 1e-4f) return;
  const glm::quat current = transform.Rotation();
  const glm::quat wanted = engine::LookRotation(toTarget);
  // A quaternion and its negative are the same rotation, hence abs; min keeps a rounding excess
  // over 1 from making acos return NaN.
  const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, wanted)));
  const float angle = glm::degrees(2.0f * std::acos(cosHalf));
  const float turn = TurnSpeed * seconds;
  // With 90 degrees to go and 1.8 allowed this step, slerp covers 1.8 / 90 = 0.02 of the way. An
  // angle of 0 takes the first branch and is never a divisor.
  transform.SetRotation(angle <= turn ? wanted : glm::slerp(current, wanted, turn / angle));
}

// The shot passes through its fighter and whatever the fighter carries.
bool Projectile::FiredBySameOwner(const engine::SceneObject& hit) const {
  const engine::SceneObject* owner = Owner.Get();
  if (!owner) return false;
  for (const engine::SceneObject* o = &hit; o; o = o->Parent()) {
    if (o == owner) return true;
  }
  return false;
}

void Projectile::End(bool goOff, bool showEffect) {
  // Stops any further step from acting until OnEnabled clears it for the next flight.
  spent_ = true;
  engine::World& world = GetWorld();
  const engine::ObjectRef self(&Object());
  const glm::vec3 at = GetTransform().Position();
  if (showEffect) SpawnEffect(world, Effect, at, GetTransform().Rotation());
  if (goOff) {
    ShowBurst(world, BurstKind::Explosion, at, GetTransform().Forward(), ExplosionRadius);
    audio::PlayClipFrom(Object(), ExplosionSound);
  } else if (showEffect) {
    ShowBurst(world, BurstKind::Spark, at, -GetTransform().Forward(), HitRadius);
  }
  if (goOff) {
    const ShotScope shot(world, Owner.Get(), launchedFrom_);
    Explode();
  }
  // Explode runs hooks and damage that may remove this shot too, so it is looked up again through
  // the ref.
  engine::SceneObject* object = self.Get();
  if (!object) return;
  PooledObject* pooled = object->Get<PooledObject>();
  ObjectPool* pool = pooled ? pooled->pool.Get() : nullptr;
  if (pool) {
    pool->Release(*object);
  } else {
    world.Destroy(*object);
  }
}

}  // namespace weapons
