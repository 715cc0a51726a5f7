#include "platform/weapons/GroundDamageReceiver.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/weapons/Bursts.h"
#include "platform/weapons/Damage.h"
#include "platform/weapons/DamageHooks.h"

namespace weapons {

ENGINE_REGISTER(GroundDamageReceiver);

namespace {
constexpr float kGroundDeathBlastSize = 2.5f;  // m
}  // namespace

void GroundDamageReceiver::ApplyDamage(int damage) {
  if (isSwitch) return;
  // Exactly 0 is still in play: a second hit in the frame of a death dies again.
  if (HP < 0.0f) return;
  engine::World& world = GetWorld();
  audio::PlayClipFrom(Object(), PickSound(world, HitSound));
  HP -= static_cast<float>(damage);
  if (HP > 0.0f) return;
  ShowBurst(world, BurstKind::Explosion, GetTransform().Position(), GetTransform().Forward(),
            kGroundDeathBlastSize);
  audio::PlayClipFrom(Object(), DeathSound);
  DamageHooks::Of(world).GroundDeathHook(*this);
}

}  // namespace weapons
