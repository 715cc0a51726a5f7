#pragma once

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace weapons {

class FlightDamageReceiver;
class GroundDamageReceiver;
class GroundProjectile;

// The four steps of the kit a game may take over: what a death does, and how a ground projectile
// hands its damage on. These defaults are the kit's own; a world that provides another
// DamageHooks (World::Provide<DamageHooks>) runs that one instead.
class DamageHooks {
 public:
  virtual ~DamageHooks() = default;

  // A ground receiver's health reached 0 or below: its effect, its weapon controller's object
  // destroyed (or its own object when it has none), then "OnDead".
  virtual void GroundDeathHook(GroundDamageReceiver& receiver);
  // A flight receiver's health reached 0 or below: its effect (through the pool when it can),
  // carrying the receiver's speed; the object back to its pool or destroyed; then "OnDead".
  virtual void FlightDeathHook(FlightDamageReceiver& receiver);
  // An explosive ground projectile goes off, on a hit or when its time runs out: "ApplyDamage"
  // to every collider in its sphere but the ignored tags, and a push to their bodies.
  virtual void ExplosionDamageHook(GroundProjectile& projectile);
  // A non-explosive ground projectile hit `hit`, whose tag it does not ignore: "ApplyDamage".
  virtual void HitDamageHook(GroundProjectile& projectile, engine::SceneObject& hit);

  // The hooks `world` provides, or the kit's own.
  static DamageHooks& OrDefault(const engine::World& world);
};

}  // namespace weapons
