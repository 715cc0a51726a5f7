#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace engine {
class SceneObject;
}

namespace weapons {

class PooledObject;

// Health of a flying fighter (the air hero, the jets). It answers "ApplyDamage"; when its health
// reaches 0 or below the world's FlightDeathHook runs. A copy made by the pool comes back from
// the pool with the health it started with.
class FlightDamageReceiver : public engine::Behaviour {
 public:
  std::vector<std::string> HitSound;  // clips; one of them, at random, plays at each hit
  std::string DeathSound;             // clip played where it dies; "" for none
  engine::TemplateRef Effect;         // spawned where it dies; may be empty
  int HP = 100;
  engine::Ref<PooledObject> objPool;  // set on creation when the pool made this object
  engine::ObjectRef LatestHit;        // the last attacker, when the damage said who it was
  bool once = false;                  // counted as a kill

  void OnCreate() override;
  void OnEnabled() override;

  void ApplyDamage(int damage) { TakeDamage(damage, nullptr); }
  // The damage step; `source` (may be null) is the attacker.
  void TakeDamage(int damage, engine::SceneObject* source);

  ENGINE_DESCRIBE(FlightDamageReceiver) {
    ENGINE_FIELD(HitSound);
    ENGINE_FIELD(DeathSound);
    ENGINE_FIELD(Effect);
    ENGINE_FIELD(HP).Positive();
    ENGINE_FIELD(objPool);
    ENGINE_FIELD(LatestHit);
    ENGINE_FIELD(once);
    ENGINE_METHOD(ApplyDamage);
  }

 private:
  int startHP_ = 100;
};

}  // namespace weapons
