/*
 * Deals a flight shot's damage directly, without DamageHooks, and passes the owner along so that a
 * FlightDamageReceiver can keep it in LatestHit.
 */
#include "platform/weapons/FlightProjectile.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/Damage.h"

namespace weapons {

ENGINE_REGISTER(FlightProjectile);

void FlightProjectile::Explode() {
  physics::PhysicsWorld* physics = physics::PhysicsWorld::Find(GetWorld());
  if (!physics) return;
  const glm::vec3 centre = GetTransform().Position();
  for (const engine::Ref<physics::Collider>& ref :
       physics->OverlapSphere(centre, ExplosionRadius)) {
    physics::Collider* collider = ref.Get();
    if (!collider || HasTag(IgnoreTag, collider->Object())) continue;
    // Damage does not fall off with distance: at Damage 10, a collider at the sphere's edge also
    // gets 10. Without an owner the source is null and LatestHit keeps its earlier value.
    SendDamage(collider->Object(), Damage, Owner.Get());
    PushWithExplosion(*collider, ExplosionForce, centre, ExplosionRadius);
  }
}

void FlightProjectile::HitObject(engine::SceneObject& hit) {
  SendDamage(hit, Damage, Owner.Get());
}

}  // namespace weapons
