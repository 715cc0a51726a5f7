#pragma once

#include "platform/weapons/DamageHooks.h"

namespace game {

// The level's rules for deaths and damage: every ground death and every first death of an
// unpooled flight object tagged "Enemy" counts towards the session's EnemyCounter, and while the
// stored land level is 6 a ground projectile's damage also climbs the hit object's parents.
class LevelDamageHooks : public weapons::DamageHooks {
 public:
  void GroundDeathHook(weapons::GroundDamageReceiver& receiver) override;
  void FlightDeathHook(weapons::FlightDamageReceiver& receiver) override;
  void ExplosionDamageHook(weapons::GroundProjectile& projectile) override;
  void HitDamageHook(weapons::GroundProjectile& projectile, engine::SceneObject& hit) override;
};

}  // namespace game
