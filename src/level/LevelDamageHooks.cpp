/*
 * Carries out ground and flight deaths and deals out the damage of a ground projectile. A death
 * hook places the receiver's effect, adds to the session's shared EnemyCounter where the death
 * counts, gives the object up and then sends it kOnDead. The two damage hooks send kApplyDamage to
 * what was struck, and both ask DamageClimbsParents on each use, so a change of the stored land
 * level takes effect with the next hit.
 */
#include "level/LevelDamageHooks.h"

#include "core/GameManager.h"
#include "core/ProgressStore.h"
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

namespace game {

namespace {

// The boss level: the land mode's current level, whatever mode is played.
bool DamageClimbsParents() {
  return ProgressStore::GetCurrentLevelNumber() == 6;
}

}  // namespace

void LevelDamageHooks::GroundDeathHook(weapons::GroundDamageReceiver& receiver) {
  engine::World& world = receiver.GetWorld();
  engine::SceneObject& object = receiver.Object();
  if (engine::SceneObject* effect = receiver.Effect.Get()) {
    // Death effects are made lying down.
    world.CreateCopy(*effect, object.GetTransform().Position(), engine::EulerToQuat({270, 0, 0}));
  }
  // Each call adds one, with no tag test and no repeat guard, unlike the flight hook.
  GameManager::Instance().EnemyCounter += 1;
  // A receiver without a weapon controller above it takes its own object with it.
  auto* controller = object.GetInParent<weapons::GroundWeaponController>();
  // The destroy call comes first, yet `object` is still used for the message below, so it has to
  // stay valid until this hook returns.
  world.Destroy(controller ? controller->Object() : object);
  world.SendMessage(object, weapons::kOnDead);
}

void LevelDamageHooks::FlightDeathHook(weapons::FlightDamageReceiver& receiver) {
  engine::World& world = receiver.GetWorld();
  engine::SceneObject& object = receiver.Object();
  if (receiver.Effect) {
    engine::SceneObject* spawned = weapons::SpawnEffect(
        world, receiver.Effect, object.GetTransform().Position(), object.GetTransform().Rotation());
    auto* spawnedBody = spawned ? spawned->Get<physics::Body>() : nullptr;
    auto* ownBody = object.Get<physics::Body>();
    // The effect is pushed with the dying object's velocity, read here before that object is
    // released or destroyed below. Unless both have a body there is no push.
    if (spawnedBody && ownBody) {
      spawnedBody->AddForce(ownBody->Velocity(), physics::ForceMode::VelocityChange);
    }
  }
  if (receiver.objPool) {
    weapons::ObjectPool* pool = receiver.objPool->pool.Get();
    if (pool) {
      pool->Release(object);
    } else {
      world.Destroy(object);  // its pool is gone: nowhere to go back to
    }
  } else {
    // `once` is set together with the count, so a second call for the same receiver adds nothing,
    // though it still runs the destroy and the message. Pooled objects never reach this count.
    if (object.CompareTag("Enemy") && !receiver.once) {
      receiver.once = true;
      GameManager::Instance().EnemyCounter += 1;
    }
    world.Destroy(object);
  }
  world.SendMessage(object, weapons::kOnDead);
}

void LevelDamageHooks::ExplosionDamageHook(weapons::GroundProjectile& projectile) {
  engine::World& world = projectile.GetWorld();
  physics::PhysicsWorld* physics = physics::PhysicsWorld::Find(world);
  if (!physics) return;
  const glm::vec3 centre = projectile.GetTransform().Position();
  for (const engine::Ref<physics::Collider>& ref :
       physics->OverlapSphere(centre, projectile.ExplosionRadius)) {
    // Each reference is resolved at its own turn, since the messages sent for earlier colliders
    // may have removed this one.
    physics::Collider* collider = ref.Get();
    if (!collider) continue;
    engine::SceneObject& object = collider->Object();
    // An ignored tag skips the push as well as the damage.
    if (weapons::HasTag(projectile.IgnoreTag, object)) continue;
    if (DamageClimbsParents())
      world.SendMessageUpwards(object, weapons::kApplyDamage, projectile.Damage);
    world.SendMessage(object, weapons::kApplyDamage, projectile.Damage);
    weapons::PushWithExplosion(*collider, projectile.ExplosionForce, centre,
                               projectile.ExplosionRadius);
  }
}

void LevelDamageHooks::HitDamageHook(weapons::GroundProjectile& projectile,
                                     engine::SceneObject& hit) {
  engine::World& world = projectile.GetWorld();
  world.SendMessage(hit, weapons::kApplyDamage, projectile.Damage);
  if (DamageClimbsParents())
    world.SendMessageUpwards(hit, weapons::kApplyDamage, projectile.Damage);
}

}  // namespace game
