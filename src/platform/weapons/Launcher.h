#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace weapons {

// A weapon: fires copies of its projectile at its own rate while it has ammunition, reloads
// when it runs dry, and, as a seeker, locks on to the nearest target in front of it. The front end
// draws its crosshair and its lock-on markers while their flags are set. Times are seconds of
// scaled game time.
class Launcher : public engine::Behaviour {
 public:
  engine::TemplateRef Missile;     // the projectile template
  engine::ObjectRef MissilePoint;  // where shots leave, facing its forward; the launcher if empty
  float FireRate = 0.1f;           // s between two shots
  int Ammo = 30;
  int AmmoMax = 30;
  float ReloadTime = 2.0f;  // s
  bool Reloading = false;
  float ReloadingStart = 0.0f;    // game time the reload began
  float ReloadingProcess = 0.0f;  // 1 at the start of a reload down to 0 at its end
  bool ShowCrosshair = true;
  bool ShowHUD = true;  // lock-on markers
  bool Active = true;   // the selected launcher of its weapon controller
  bool Seeker = false;  // locks on to targets
  std::vector<std::string> TargetTag{"Enemy"};
  float DistanceLock = 200.0f;  // units
  float AimDirection = 0.8f;    // least cosine between forward and a target to lock on
  float TimeToLock = 1.0f;      // s a target must stay in sight before shots home on it
  engine::ObjectRef Target;     // the target in sight
  float LockStart = 0.0f;       // game time the lock-on timer began
  std::string SoundFire;        // clips, played by an AudioSource on this object
  std::string SoundReloading;
  std::string SoundReloaded;

  // Fires one shot if ready: not reloading, ammunition left, the fire interval passed. A shot that
  // leaves while the target is locked homes on it.
  bool Shoot();
  bool Locked() const;

  void OnFrame() override;

  ENGINE_DESCRIBE(Launcher) {
    ENGINE_FIELD(Missile);
    ENGINE_FIELD(MissilePoint);
    ENGINE_FIELD(FireRate).Positive();
    ENGINE_FIELD(Ammo).NotNegative();
    ENGINE_FIELD(AmmoMax).Positive();
    ENGINE_FIELD(ReloadTime).NotNegative();
    ENGINE_FIELD(Reloading);
    ENGINE_FIELD(ReloadingStart);
    ENGINE_FIELD(ReloadingProcess);
    ENGINE_FIELD(ShowCrosshair);
    ENGINE_FIELD(ShowHUD);
    ENGINE_FIELD(Active);
    ENGINE_FIELD(Seeker);
    ENGINE_FIELD(TargetTag);
    ENGINE_FIELD(DistanceLock).NotNegative();
    ENGINE_FIELD(AimDirection).Within(-1.0, 1.0);
    ENGINE_FIELD(TimeToLock).NotNegative();
    ENGINE_FIELD(Target);
    ENGINE_FIELD(LockStart);
    ENGINE_FIELD(SoundFire);
    ENGINE_FIELD(SoundReloading);
    ENGINE_FIELD(SoundReloaded);
  }

 private:
  void LockOn(float now);
  void StepReload(float now);
  void Play(const std::string& clip);

  float nextShot_ = 0.0f;
};

// The ground variant's launcher (land and water heroes, their vehicles, ground enemies).
class GroundLauncher final : public Launcher {};
// The flight variant's launcher (the flying hero, the jets).
class FlightLauncher final : public Launcher {};

}  // namespace weapons
