/*
 * Carries out what follows a death or a ground shot's damage, unless the world provides other
 * hooks. The receivers call a death hook once their health is used up; GroundProjectile calls the
 * other two from Explode and HitObject. Damage sent from here reaches a receiver's ApplyDamage,
 * which may in turn run a death hook.
 */
#include "platform/weapons/DamageHooks.h"

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/Damage.h"
#include "platform/weapons/FlightDamageReceiver.h"
#include "platform/weapons/GroundDamageReceiver.h"
#include "platform/weapons/GroundProjectile.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"
#include "platform/weapons/WeaponController.h"

namespace weapons {

DamageHooks& DamageHooks::OrDefault(const engine::World& world) {
  static DamageHooks kitDefaults;  // stateless
  // Looked up at each call, so hooks provided later take over from the next event on.
  DamageHooks* provided = world.Service<DamageHooks>();
  return provided ? *provided : kitDefaults;
}

void DamageHooks::GroundDeathHook(GroundDamageReceiver& receiver) {
  engine::World& world = receiver.GetWorld();
  engine::SceneObject& object = receiver.Object();
  SpawnEffect(world, receiver.Effect, object.GetTransform().Position(),
              object.GetTransform().Rotation());
  auto* controller = object.GetInParent<GroundWeaponController>();
  // Destroying the controller's object takes the whole fighter away, while OnDead below still goes
  // to the receiver's own object.
  world.Destroy(controller ? controller->Object() : object);
  world.SendMessage(object, kOnDead);
}

void DamageHooks::FlightDeathHook(FlightDamageReceiver& receiver) {
  engine::World& world = receiver.GetWorld();
  engine::SceneObject& object = receiver.Object();
  engine::SceneObject* effect = SpawnEffect(
      world, receiver.Effect, object.GetTransform().Position(), object.GetTransform().Rotation());
  auto* from = object.Get<physics::Body>();
  auto* to = effect ? effect->Get<physics::Body>() : nullptr;
  // VelocityChange adds the velocity without regard to mass: a fighter moving at 40 units/s gives
  // a resting effect 40 units/s.
  if (from && to) to->AddForce(from->Velocity(), physics::ForceMode::VelocityChange);
  // An object that no pool made has an empty objPool and is destroyed instead.
  ObjectPool* pool = receiver.objPool ? receiver.objPool->pool.Get() : nullptr;
  if (pool) {
    pool->Release(object);
  } else {
    world.Destroy(object);
  }
  world.SendMessage(object, kOnDead);
}

void DamageHooks::ExplosionDamageHook(GroundProjectile& projectile) {
  engine::World& world = projectile.GetWorld();
  physics::PhysicsWorld* physics = physics::PhysicsWorld::Find(world);
  if (!physics) return;
  const glm::vec3 centre = projectile.GetTransform().Position();
  for (const auto& ref : physics->OverlapSphere(centre, projectile.ExplosionRadius)) {
    physics::Collider* collider = ref.Get();
    // Skipping an empty ref covers a collider lost to an earlier blow in this same loop.
    if (!collider || HasTag(projectile.IgnoreTag, collider->Object())) continue;
    // A plain message: unlike FlightProjectile's damage, it names no attacker.
    world.SendMessage(collider->Object(), kApplyDamage, projectile.Damage);
    PushWithExplosion(*collider, projectile.ExplosionForce, centre, projectile.ExplosionRadius);
  }
}

void DamageHooks::HitDamageHook(GroundProjectile& projectile, engine::SceneObject& hit) {
  // Projectile::OnFixedStep has already checked the tags.
  projectile.GetWorld().SendMessage(hit, kApplyDamage, projectile.Damage);
}

}  // namespace weapons
