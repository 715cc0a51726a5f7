/*
 * Finds the shared pickup sound by object name at the start, then waits for the hero to enter the
 * trigger, heals once and removes itself.
 */
#include "level/HealthPickup.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/weapons/GroundDamageReceiver.h"

namespace game {

ENGINE_REGISTER(HealthPickup);

namespace {

constexpr const char* kPickupSoundObject = "HealthPickupSound";

}  // namespace

void HealthPickup::OnFirstFrame() {
  once = false;
  engine::SceneObject* sound = GetWorld().Find(kPickupSoundObject);
  _audio = sound ? sound->Get<audio::AudioSource>() : nullptr;
  if (!_audio) {
    GetWorld().LogError("HealthPickup on '" + Object().Name() + "': no scene object '" +
                        kPickupSoundObject + "' with an AudioSource; the pickup plays no sound");
  }
}

void HealthPickup::OnTriggerEnter(engine::SceneObject& other) {
  if (!other.CompareTag("Player") || once) return;
  auto* receiver = other.GetInParent<weapons::GroundDamageReceiver>();
  if (!receiver || receiver->HP >= kTakenBelow) return;
  // Set before Destroy, so a further trigger call for this pickup adds nothing.
  once = true;
  if (audio::AudioSource* sound = _audio.Get()) sound->Play();
  // With the default 10, a hero at 349 ends at 359 and the next pickup is then refused.
  receiver->HP += health;
  GetWorld().Destroy(Object());
}

}  // namespace game
