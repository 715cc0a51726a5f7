#include "platform/weapons/GroundDamageReceiver.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/weapons/Bursts.h"
#include "platform/weapons/Damage.h"
#include "platform/weapons/DamageHooks.h"
#include "platform/weapons/Strikes.h"
#include "platform/weapons/WeaponController.h"
#include "platform/weapons/Wreck.h"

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
  fullHP_ = std::max(fullHP_, HP);
  HP -= static_cast<float>(damage);
  NoteStrike(world, Object(), static_cast<float>(damage), fullHP_, HP <= 0.0f);
  if (HP > 0.0f) return;
  ShowBurst(world, BurstKind::Explosion, GetTransform().Position(), GetTransform().Forward(),
            kGroundDeathBlastSize);
  audio::PlayClipFrom(Object(), DeathSound);
  // The death hook takes the fighter away whole, with the weapon controller above it.
  const auto* fighter = Object().GetInParent<GroundWeaponController>();
  LeaveWreck(world, fighter ? fighter->Object() : Object(), false);
  DamageHooks::OrDefault(world).GroundDeathHook(*this);
}

}  // namespace weapons
