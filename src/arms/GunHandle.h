#pragma once

#include "core/GameManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/weapons/WeaponController.h"

namespace game {

// The fire input of a playable character: every frame the held fire buttons become launches on
// the first weapon controller of its kit variant found on its object or below it. A held button
// asks every frame; the launcher's own fire rate decides when a shot leaves.
//   on-screen joystick (MobileController): "Fire1" fires launcher 0, "Fire2" launcher 1
//   engine input: "Fire1" fires the current launcher, "Fire2" switches weapon (every frame held)
template <class Controller>
class GunHandle : public engine::Behaviour {
 public:
  engine::Ref<Controller> weapon;  // found on the first frame; empty when there is none

  void OnFirstFrame() override {
    weapon = engine::Ref<Controller>(Object().template GetInChildren<Controller>());
  }

  void OnFrame() override {
    const engine::World& world = GetWorld();
    if (GameManager::Instance().MobileController) {
      const input::Joystick* joystick = world.Service<input::Joystick>();
      if (joystick && joystick->ButtonHeld("Fire1") && weapon) weapon->LaunchWeapon(0);
      if (joystick && joystick->ButtonHeld("Fire2") && weapon) weapon->LaunchWeapon(1);
    } else {
      const input::Input* input = world.Service<input::Input>();
      if (input && input->ButtonHeld("Fire1") && weapon) weapon->LaunchCurrent();
      if (input && input->ButtonHeld("Fire2") && weapon) weapon->SwitchWeapon();
    }
  }

  ENGINE_DESCRIBE(GunHandle) { ENGINE_FIELD(weapon); }
};

// The flying hero's fire input.
class GunHandlePlane final : public GunHandle<weapons::FlightWeaponController> {};
// The fire input of the heroes on the ground and on the water, and of their vehicles.
class GunHandleGround final : public GunHandle<weapons::GroundWeaponController> {};

}  // namespace game
