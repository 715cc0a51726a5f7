/*
 * Sets the bar's fill each frame to health divided by `MaxHealth`, so 25 of 100 fills a quarter.
 */
#include "level/BossHealth.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(BossHealth);

void BossHealth::OnFirstFrame() {
  once = false;
}

void BossHealth::OnFrame() {
  const weapons::GroundDamageReceiver* boss = m_Player_health.Get();
  if (boss && boss->HP > 1.0f) filling->SetFillAmount(boss->HP / MaxHealth);
}

}  // namespace game
