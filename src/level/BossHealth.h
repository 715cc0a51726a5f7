#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/weapons/GroundDamageReceiver.h"

namespace game {

// The boss's health bar: `filling` follows the boss's receiver while its health is above 1, and
// keeps its last fill after that, also once the boss is gone.
class BossHealth : public engine::Behaviour {
 public:
  engine::Ref<ui::Image> filling;
  engine::Ref<weapons::GroundDamageReceiver> m_Player_health;  // the boss's, despite the name
  float MaxHealth = 100.0f;                                    // health that fills the bar

  void OnFirstFrame() override;
  void OnFrame() override;

  ENGINE_DESCRIBE(BossHealth) {
    ENGINE_FIELD(filling);
    ENGINE_FIELD(m_Player_health);
    ENGINE_FIELD(MaxHealth).Positive();
  }

 private:
  bool once = false;  // no step reads it
};

}  // namespace game
