#pragma once

#include "platform/weapons/Projectile.h"

namespace weapons {

// The flight variant's shot: its damage says who fired it, so flight receivers remember their
// last attacker.
class FlightProjectile final : public Projectile {
 protected:
  void Explode() override;
  void HitObject(engine::SceneObject& hit) override;
};

}  // namespace weapons
