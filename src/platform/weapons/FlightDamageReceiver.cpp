/*
 * Keeps a flyer's health from creation through hits to death. Each accepted hit plays a sound,
 * lowers HP and is noted as a strike; one that leaves no health also shows the burst and wreck
 * before the death hook takes the object away.
 */
#include "platform/weapons/FlightDamageReceiver.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/weapons/Bursts.h"
#include "platform/weapons/Damage.h"
#include "platform/weapons/DamageHooks.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"
#include "platform/weapons/Strikes.h"
#include "platform/weapons/Wreck.h"

namespace weapons {

ENGINE_REGISTER(FlightDamageReceiver);

namespace {
constexpr float kFlightDeathBlastSize = 3.0f;  // m
}  // namespace

void FlightDamageReceiver::OnCreate() {
  startHP_ = HP;
  PooledObject* pooled = Object().Get<PooledObject>();
  objPool =
      pooled && pooled->pool ? engine::Ref<PooledObject>(pooled) : engine::Ref<PooledObject>();
}

void FlightDamageReceiver::OnEnabled() {
  // Runs again each time the pool reactivates the object; startHP_ must already hold the value
  // OnCreate saved.
  if (objPool) HP = startHP_;
}

void FlightDamageReceiver::TakeDamage(int damage, engine::SceneObject* source) {
  if (HP < 0) return;
  audio::PlayClipFrom(Object(), PickSound(GetWorld(), HitSound));
  HP -= damage;
  NoteStrike(GetWorld(), Object(), static_cast<float>(damage), static_cast<float>(startHP_),
             HP <= 0);
  // Stored before the death hook runs, so the hook can read who struck the last blow.
  if (source) LatestHit = engine::ObjectRef(source);
  if (HP > 0) return;
  ShowBurst(GetWorld(), BurstKind::Explosion, GetTransform().Position(), GetTransform().Forward(),
            kFlightDeathBlastSize);
  audio::PlayClipFrom(Object(), DeathSound);
  LeaveWreck(GetWorld(), Object(), true);
  DamageHooks::OrDefault(GetWorld()).FlightDeathHook(*this);
}

}  // namespace weapons
