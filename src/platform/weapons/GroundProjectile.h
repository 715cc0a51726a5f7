#pragma once

#include "platform/weapons/Projectile.h"

namespace weapons {

// The ground variant's shot: it hands its damage on through the world's ExplosionDamageHook and
// HitDamageHook.
class GroundProjectile final : public Projectile {
 protected:
  void Explode() override;
  void HitObject(engine::SceneObject& hit) override;
};

}  // namespace weapons
