/*
 * Describes the weapon components to a type registry, binding each text name to a member so that
 * fields and methods can be reached by name. Templates cover the ground and flight variants of
 * projectile, launcher and controller, which share their members, so a variant pair cannot drift
 * apart. The damage receivers are written out singly because their members differ.
 * RegisterWeaponsTypes is the entry point and makes all the registrations in one pass.
 */
#include "platform/weapons/WeaponsTypes.h"

#include "platform/weapons/AimAndFire.h"
#include "platform/weapons/FlightDamageReceiver.h"
#include "platform/weapons/FlightProjectile.h"
#include "platform/weapons/GroundDamageReceiver.h"
#include "platform/weapons/GroundProjectile.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"
#include "platform/weapons/WeaponController.h"

namespace weapons {

namespace {

// T must be a concrete shot, since Projectile itself is abstract. The members belong to the base,
// so &T::Speed has the type float Projectile::*, and Field has to accept a base member pointer for
// T. A new Projectile setting needs a line here to be bound for both variants.
template <class T>
void AddProjectile(engine::TypeRegistry& registry, std::string name) {
  registry.Add<T>(std::move(name))
      .Field("Speed", &T::Speed)
      .Field("LifeTime", &T::LifeTime)
      .Field("Damage", &T::Damage)
      .Field("Explosive", &T::Explosive)
      .Field("IgnoreTag", &T::IgnoreTag)
      .Field("ExplosionRadius", &T::ExplosionRadius)
      .Field("ExplosionForce", &T::ExplosionForce)
      .Field("HitRadius", &T::HitRadius)
      .Field("Effect", &T::Effect)
      .Field("TurnSpeed", &T::TurnSpeed)
      .Field("Target", &T::Target)
      .Field("Owner", &T::Owner);
}

// Binds run-time state such as Reloading and LockStart along with the settings. The private
// nextShot_ cannot be named from here, so the fire interval's progress is not bound.
template <class T>
void AddLauncher(engine::TypeRegistry& registry, std::string name) {
  registry.Add<T>(std::move(name))
      .Field("Missile", &T::Missile)
      .Field("MissilePoint", &T::MissilePoint)
      .Field("FireRate", &T::FireRate)
      .Field("Ammo", &T::Ammo)
      .Field("AmmoMax", &T::AmmoMax)
      .Field("ReloadTime", &T::ReloadTime)
      .Field("Reloading", &T::Reloading)
      .Field("ReloadingStart", &T::ReloadingStart)
      .Field("ReloadingProcess", &T::ReloadingProcess)
      .Field("ShowCrosshair", &T::ShowCrosshair)
      .Field("ShowHUD", &T::ShowHUD)
      .Field("Active", &T::Active)
      .Field("Seeker", &T::Seeker)
      .Field("TargetTag", &T::TargetTag)
      .Field("DistanceLock", &T::DistanceLock)
      .Field("AimDirection", &T::AimDirection)
      .Field("TimeToLock", &T::TimeToLock)
      .Field("Target", &T::Target)
      .Field("LockStart", &T::LockStart)
      .Field("SoundFire", &T::SoundFire)
      .Field("SoundReloading", &T::SoundReloading)
      .Field("SoundReloaded", &T::SoundReloaded);
}

// launcherType is the registered name of the launcher that WeaponLists refers to. It has to match
// T's own launcher type, because the compiler cannot check a string against the list's element
// type.
template <class T>
void AddController(engine::TypeRegistry& registry, std::string name, std::string launcherType) {
  registry.Add<T>(std::move(name))
      .Field("WeaponLists", &T::WeaponLists, std::move(launcherType))
      .Field("CurrentWeapon", &T::CurrentWeapon)
      .Method("LaunchWeapon", &T::LaunchWeapon)
      .Method("LaunchCurrent", &T::LaunchCurrent)
      .Method("SwitchWeapon", &T::SwitchWeapon);
}

}  // namespace

void RegisterWeaponsTypes(engine::TypeRegistry& registry) {
  // HP is a float here but an int in the flight receiver, so the two bindings differ in type under
  // the same field name.
  registry.Add<GroundDamageReceiver>("GroundDamageReceiver")
      .Field("HitSound", &GroundDamageReceiver::HitSound)
      .Field("Effect", &GroundDamageReceiver::Effect)
      .Field("HP", &GroundDamageReceiver::HP)
      .Field("isSwitch", &GroundDamageReceiver::isSwitch)
      .Method("ApplyDamage", &GroundDamageReceiver::ApplyDamage);
  // The bound ApplyDamage takes only an amount and passes a null attacker on to TakeDamage, so a
  // call by name cannot say who fired.
  registry.Add<FlightDamageReceiver>("FlightDamageReceiver")
      .Field("Effect", &FlightDamageReceiver::Effect)
      .Field("HP", &FlightDamageReceiver::HP)
      .Field("objPool", &FlightDamageReceiver::objPool, "PooledObject")
      .Field("LatestHit", &FlightDamageReceiver::LatestHit)
      .Field("once", &FlightDamageReceiver::once)
      .Method("ApplyDamage", &FlightDamageReceiver::ApplyDamage);
  AddProjectile<GroundProjectile>(registry, "GroundProjectile");
  AddProjectile<FlightProjectile>(registry, "FlightProjectile");
  AddLauncher<GroundLauncher>(registry, "GroundLauncher");
  AddLauncher<FlightLauncher>(registry, "FlightLauncher");
  // The last argument repeats the name given to AddLauncher above; rename both together.
  AddController<GroundWeaponController>(registry, "GroundWeaponController", "GroundLauncher");
  AddController<FlightWeaponController>(registry, "FlightWeaponController", "FlightLauncher");
  registry.Add<AimAndFire>("AimAndFire")
      .Field("TargetTag", &AimAndFire::TargetTag)
      .Field("Distance", &AimAndFire::Distance)
      .Field("TurnSpeed", &AimAndFire::TurnSpeed)
      .Field("FireAngle", &AimAndFire::FireAngle)
      .Field("Target", &AimAndFire::Target);
  // Neither pool type binds a field: shelves_ is private, and MakeCopy sets a copy's pool and
  // original at run time.
  registry.Add<ObjectPool>("ObjectPool");
  registry.Add<PooledObject>("PooledObject");
}

}  // namespace weapons
