/*
 * Routes a ground shot's explosion and direct hit to the world's DamageHooks, looked up at each
 * event, so a game can replace either effect.
 */
#include "platform/weapons/GroundProjectile.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/weapons/DamageHooks.h"

namespace weapons {

ENGINE_REGISTER(GroundProjectile);

void GroundProjectile::Explode() {
  DamageHooks::OrDefault(GetWorld()).ExplosionDamageHook(*this);
}

void GroundProjectile::HitObject(engine::SceneObject& hit) {
  DamageHooks::OrDefault(GetWorld()).HitDamageHook(*this, hit);
}

}  // namespace weapons
