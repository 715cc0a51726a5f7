/*
 * Deals no damage itself but passes the projectile to the world's DamageHooks, so the hook can
 * read the shot's own damage settings.
 */
#include "platform/weapons/GroundProjectile.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/weapons/DamageHooks.h"

namespace weapons {

ENGINE_REGISTER(GroundProjectile);

void GroundProjectile::Explode() {
  DamageHooks::Of(GetWorld()).ExplosionDamageHook(*this);
}

void GroundProjectile::HitObject(engine::SceneObject& hit) {
  DamageHooks::Of(GetWorld()).HitDamageHook(*this, hit);
}

}  // namespace weapons
