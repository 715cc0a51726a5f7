#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/weapons/Launcher.h"

namespace weapons {

// A fighter's set of launchers of one kit variant and which of them is current.
template <class L>
class WeaponController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<L>> WeaponLists;
  int CurrentWeapon = 0;

  // Makes `index` current and fires that launcher, when the list holds one there.
  void LaunchWeapon(int index) {
    CurrentWeapon = index;
    if (L* launcher = At(index)) launcher->Shoot();
  }
  void LaunchCurrent() {
    if (L* launcher = At(CurrentWeapon)) launcher->Shoot();
  }
  // The next launcher becomes current (after the last, the first) and the only active one.
  void SwitchWeapon() {
    const int count = static_cast<int>(WeaponLists.size());
    CurrentWeapon = CurrentWeapon + 1 >= count ? 0 : CurrentWeapon + 1;
    for (int i = 0; i < count; ++i) {
      if (L* launcher = At(i)) launcher->Active = i == CurrentWeapon;
    }
  }
  L* At(int index) const {
    if (index < 0 || index >= static_cast<int>(WeaponLists.size())) return nullptr;
    return WeaponLists[static_cast<size_t>(index)].Get();
  }

  ENGINE_DESCRIBE(WeaponController) {
    ENGINE_FIELD(WeaponLists);
    ENGINE_FIELD(CurrentWeapon);
    ENGINE_METHOD(LaunchWeapon);
    ENGINE_METHOD(LaunchCurrent);
    ENGINE_METHOD(SwitchWeapon);
  }
};

class GroundWeaponController final : public WeaponController<GroundLauncher> {};
class FlightWeaponController final : public WeaponController<FlightLauncher> {};

}  // namespace weapons
