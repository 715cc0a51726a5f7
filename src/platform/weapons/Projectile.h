#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace engine {
class SceneObject;
}

namespace weapons {

// A shot in flight, moved in the physics step along its forward. Each step it sweeps ahead
// against solid colliders (never those of whoever fired it) and stops at the first one it meets;
// it bends towards `Target` at `TurnSpeed`. At the end of its life an explosive shot goes off
// and any other simply vanishes. Spent shots go back to their pool or are destroyed.
class Projectile : public engine::Behaviour {
 public:
  float Speed = 60.0f;    // units/s
  float LifeTime = 3.0f;  // s of game time
  int Damage = 10;
  bool Explosive = false;
  std::vector<std::string> IgnoreTag;  // tags the direct hit and the explosion leave alone
  float ExplosionRadius = 10.0f;
  float ExplosionForce = 1000.0f;            // N for one physics step, at the centre
  float HitRadius = 0.0f;                    // thickness of the sweep; 0 is a thin ray
  engine::TemplateRef Effect;                // spawned where it hits or goes off; may be empty
  std::string ExplosionSound = "explosion";  // clip played where it goes off; "" for none
  float TurnSpeed = 0.0f;                    // degrees/s towards Target; 0 flies straight
  engine::ObjectRef Target;                  // set by the launcher from its lock-on
  engine::ObjectRef Owner;  // the fighter who fired it, set by the launcher; passed through

  void OnEnabled() override;
  void OnFixedStep() override;
  // Seconds of fixed-step time since it left the muzzle: how long a trail it can have.
  float FlownSeconds() const;

  ENGINE_DESCRIBE(Projectile) {
    ENGINE_FIELD(Speed).NotNegative();
    ENGINE_FIELD(LifeTime).Positive();
    ENGINE_FIELD(Damage).NotNegative();
    ENGINE_FIELD(Explosive);
    ENGINE_FIELD(IgnoreTag);
    ENGINE_FIELD(ExplosionRadius).NotNegative();
    ENGINE_FIELD(ExplosionForce);
    ENGINE_FIELD(HitRadius).NotNegative();
    ENGINE_FIELD(Effect);
    ENGINE_FIELD(ExplosionSound);
    ENGINE_FIELD(TurnSpeed).NotNegative();
    ENGINE_FIELD(Target);
    ENGINE_FIELD(Owner);
  }

 protected:
  Projectile() = default;
  Projectile(const Projectile&) = default;
  // An explosive shot went off at its position.
  virtual void Explode() = 0;
  // A non-explosive shot hit `hit`, whose tag is neither in IgnoreTag nor its own.
  virtual void HitObject(engine::SceneObject& hit) = 0;

 private:
  void TurnTowardsTarget(float seconds);
  // Spent: goes off first when asked, then back to its pool or destroyed.
  void End(bool goOff, bool showEffect);
  bool FiredBySameOwner(const engine::SceneObject& hit) const;

  double launchTime_ = 0.0;
  glm::vec3 launchedFrom_{0.0f};  // where it set off: where its blows come from
  bool spent_ = false;
};

}  // namespace weapons
