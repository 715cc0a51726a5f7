/*
 * Fires projectiles, tracks a target for seekers and runs the reload. Each frame updates the
 * target first and the reload second, while Shoot works from the state those steps leave behind.
 * Ammo links them: Shoot spends it, and the next frame that finds none left starts a reload, which
 * blocks shots and drops the target until Ammo is refilled.
 */
#include "platform/weapons/Launcher.h"

#include <glm/geometric.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/weapons/Bursts.h"
#include "platform/weapons/Damage.h"
#include "platform/weapons/FlightDamageReceiver.h"
#include "platform/weapons/GroundDamageReceiver.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/ReloadDisplay.h"

namespace weapons {

ENGINE_REGISTER(GroundLauncher);
ENGINE_REGISTER(FlightLauncher);

namespace {
constexpr float kMuzzleFlashSize = 0.6f;  // m

float Now(const engine::World& world) {
  return static_cast<float>(world.Time().time);
}
}  // namespace

// The lock is derived from LockStart, not stored: with TimeToLock 1 and LockStart 5.0 it holds
// from 6.0 on. A target that is gone or inactive breaks it at once, even before LockOn picks
// another.
bool Launcher::Locked() const {
  const engine::SceneObject* target = Target.Get();
  return target && target->ActiveInHierarchy() && Now(GetWorld()) - LockStart >= TimeToLock;
}

namespace {

// The fighter a launcher belongs to: the nearest of its object and that object's parents with a
// damage receiver, else its root. Fighters share parents (a level's group of enemies), so the
// root alone would make every fighter of a group its neighbours' own.
engine::SceneObject& FighterOf(engine::SceneObject& object) {
  for (engine::SceneObject* o = &object; o; o = o->Parent()) {
    if (o->Get<GroundDamageReceiver>() || o->Get<FlightDamageReceiver>()) return *o;
  }
  return object.Root();
}

}  // namespace

bool Launcher::Shoot() {
  engine::World& world = GetWorld();
  const float now = Now(world);
  if (Reloading || Ammo <= 0 || now < nextShot_ || !Missile) return false;
  nextShot_ = now + FireRate;
  --Ammo;
  const engine::Transform& muzzle = MissilePoint ? MissilePoint->GetTransform() : GetTransform();
  engine::SceneObject* shot = SpawnEffect(world, Missile, muzzle.Position(), muzzle.Rotation());
  if (shot) {
    if (auto* projectile = shot->Get<Projectile>()) {
      // Both fields are written for each shot, because a copy reused from the pool still holds
      // those of its last flight; an unlocked shot needs its old Target emptied.
      projectile->Owner = engine::ObjectRef(&FighterOf(Object()));
      projectile->Target = Locked() ? Target : engine::ObjectRef();
    }
  }
  ShowBurst(world, BurstKind::MuzzleFlash, muzzle.Position(), muzzle.Forward(), kMuzzleFlashSize);
  Play(SoundFire);
  return true;
}

void Launcher::OnFrame() {
  const float now = Now(GetWorld());
  if (Seeker && !Reloading) LockOn(now);
  StepReload(now);
}

void Launcher::LockOn(float now) {
  const glm::vec3 position = GetTransform().Position();
  const glm::vec3 forward = GetTransform().Forward();
  const auto inSight = [&](const engine::SceneObject& o, float& distance) {
    const glm::vec3 to = o.GetTransform().Position() - position;
    distance = glm::length(to);
    // The minimum distance keeps the division below away from zero. An AimDirection of 0.8 accepts
    // targets up to about 37 degrees off forward.
    return distance > 1e-4f && distance <= DistanceLock &&
           glm::dot(to / distance, forward) >= AimDirection;
  };
  float distance = 0.0f;
  // A current target still in sight is kept even when another is nearer, so the lock timer is not
  // restarted by targets changing places.
  if (engine::SceneObject* current = Target.Get();
      current && current->ActiveInHierarchy() && inSight(*current, distance)) {
    return;
  }
  engine::SceneObject* best = nullptr;
  float bestDistance = DistanceLock;
  for (const std::string& tag : TargetTag) {
    GetWorld().ForEachWithTag(tag, [&](engine::SceneObject& candidate) {
      // inSight overwrites distance even for candidates it rejects, so the best distance needs its
      // own variable.
      if (inSight(candidate, distance) && distance <= bestDistance) {
        best = &candidate;
        bestDistance = distance;
      }
    });
  }
  // The timer restarts only when the target changes; finding none clears the old one.
  if (best != Target.Get()) {
    Target = engine::ObjectRef(best);
    LockStart = now;
  }
}

void Launcher::StepReload(float now) {
  if (!Reloading && Ammo <= 0) {
    ReloadingStart = now;
    LockStart = now;
    Target = {};
    Reloading = true;
    Play(SoundReloading);
  }
  if (!Reloading) return;
  ReloadDisplay* display = GetWorld().Service<ReloadDisplay>();
  // A reload time of 0 (or less) finishes at once rather than dividing by it.
  ReloadingProcess = ReloadTime > 0.0f ? (ReloadingStart + ReloadTime - now) / ReloadTime : 0.0f;
  // With a ReloadTime of 2 s and 0.5 s gone, ReloadingProcess is 0.75 and the fill shown is 0.25.
  if (display) display->ShowReload(*this, 1.0f - ReloadingProcess);
  if (now >= ReloadingStart + ReloadTime) {
    if (display) display->ShowReload(*this, 1.0f);
    Reloading = false;
    Play(SoundReloaded);
    Ammo = AmmoMax;
  }
}

void Launcher::Play(const std::string& clip) {
  if (clip.empty()) return;
  if (auto* source = Object().Get<audio::AudioSource>()) source->PlayOneShot(clip);
}

}  // namespace weapons
