#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace weapons {

// Health of a fighter on the ground (the land and water heroes, their enemies, the boss). It
// answers "ApplyDamage"; when its health reaches 0 or below the world's GroundDeathHook runs.
class GroundDamageReceiver : public engine::Behaviour {
 public:
  std::vector<std::string> HitSound;  // clips; one of them, at random, plays at each hit
  std::string DeathSound;             // clip played where it dies; "" for none
  engine::TemplateRef Effect;         // spawned where it dies; may be empty
  float HP = 100.0f;
  bool isSwitch = false;  // while set, all damage is ignored (a character switch is under way)

  void ApplyDamage(int damage);

  ENGINE_DESCRIBE(GroundDamageReceiver) {
    ENGINE_FIELD(HitSound);
    ENGINE_FIELD(DeathSound);
    ENGINE_FIELD(Effect);
    ENGINE_FIELD(HP).Positive();
    ENGINE_FIELD(isSwitch);
    ENGINE_METHOD(ApplyDamage);
  }

 private:
  float fullHP_ = 0.0f;  // the most HP it has had: what a blow is measured against
};

}  // namespace weapons
