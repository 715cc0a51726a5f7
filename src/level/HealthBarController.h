#pragma once

#include <optional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/weapons/FlightDamageReceiver.h"
#include "platform/weapons/GroundDamageReceiver.h"

namespace game {

class WeaponsHandler;

// The HUD health bar of a level: `filling` follows the health of the receiver on
// Game_Controller.Static's Player (whichever object it names this frame), yellow below 60 %, red
// below 30 %. Once the player object is gone the bar empties, the weapon HUD hides and 2 s of game
// time later the level fails, unless it was won meanwhile. Each mode has its own kind below.
class HealthBarController : public engine::Behaviour {
 public:
  engine::Ref<ui::Image> filling;

  void OnFirstFrame() override;
  void OnFrame() override;

  ENGINE_DESCRIBE(HealthBarController) {
    ENGINE_FIELD(filling);
    ENGINE_METHOD(LevelFail);
  }

 protected:
  HealthBarController() = default;
  HealthBarController(const HealthBarController&) = default;

 private:
  static constexpr float kFailDelay = 2.0f;  // s of game time from the loss to LevelFail

  // The health of this bar's kind of receiver on `player`, which it keeps; nullopt without one.
  virtual std::optional<float> TakeHealth(engine::SceneObject& player) = 0;
  virtual float FullHealth() const = 0;
  virtual void HideWeaponHud(WeaponsHandler& hud) const = 0;

  void FollowHealth(engine::SceneObject& player);
  void LoseThePlayer();
  void Colour();
  // The delayed call "LevelFail".
  void LevelFail();

  bool once = false;  // the loss of the player has been handled
  float CurrentHealth = 0.0f;
  bool reportedMissingReceiver_ = false;
};

// The bar of one kind of receiver: `m_Player_health` is the one found on the player this frame.
template <class Receiver>
class HealthBarOf : public HealthBarController {
 private:
  std::optional<float> TakeHealth(engine::SceneObject& player) override {
    m_Player_health = player.Get<Receiver>();
    if (!m_Player_health) return std::nullopt;
    return static_cast<float>(m_Player_health->HP);
  }

  engine::Ref<Receiver> m_Player_health;
};

// Land levels: the hero's ground receiver, full at 350; hides the ground weapon HUD.
class LandHealthController : public HealthBarOf<weapons::GroundDamageReceiver> {
 private:
  float FullHealth() const override { return 350.0f; }
  void HideWeaponHud(WeaponsHandler& hud) const override;
};

// Air levels: the flying hero's receiver (whole numbers), full at 200; hides the flight HUD.
class AirHealthController : public HealthBarOf<weapons::FlightDamageReceiver> {
 private:
  float FullHealth() const override { return 200.0f; }
  void HideWeaponHud(WeaponsHandler& hud) const override;
};

// Water levels: the hero's ground receiver, full at 250; hides the ground weapon HUD.
class WaterHealthController : public HealthBarOf<weapons::GroundDamageReceiver> {
 private:
  float FullHealth() const override { return 250.0f; }
  void HideWeaponHud(WeaponsHandler& hud) const override;
};

}  // namespace game
