/*
 * Drives the bar from whatever player object exists this frame and turns its disappearance into a
 * failed level. The base class holds the frame loop and the delayed failure; the three registered
 * kinds supply the receiver to read, the full health and the weapon HUD to hide. OnFrame updates
 * the fill first and colours the bar afterwards, so Colour reads this frame's fill.
 */
#include "level/HealthBarController.h"

#include <glm/vec3.hpp>

#include "arms/WeaponsHandler.h"
#include "core/GameManager.h"
#include "level/GamePlayScript.h"
#include "level/Game_Controller.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(LandHealthController);
ENGINE_REGISTER(AirHealthController);
ENGINE_REGISTER(WaterHealthController);

namespace {

constexpr glm::vec3 kBarGreen{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kBarYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f};
constexpr glm::vec3 kBarRed{1.0f, 0.0f, 0.0f};

void PaintBar(ui::Image& image, glm::vec3 colour) {
  image.color = colour;
  image.alpha = 1.0f;
}

}  // namespace

void HealthBarController::OnFirstFrame() {
  once = false;
  PaintBar(*filling, kBarGreen);
}

void HealthBarController::OnFrame() {
  // Without the level's controller there is no player to follow, nor to lose.
  Game_Controller* level = Game_Controller::Static.Get();
  if (!level) return;
  if (engine::SceneObject* player = level->Player.Get()) {
    FollowHealth(*player);
  } else if (!once) {
    LoseThePlayer();
  }
  Colour();
}

void HealthBarController::FollowHealth(engine::SceneObject& player) {
  const std::optional<float> health = TakeHealth(player);
  if (!health) {
    // The flag limits the error to one line per bar; without it each frame would log again.
    if (!reportedMissingReceiver_) {
      reportedMissingReceiver_ = true;
      GetWorld().LogError(Type()->name + ": the player object '" + player.Name() +
                          "' has no damage receiver of this bar's kind");
    }
    return;
  }
  // At 1 or below the bar keeps its last fill.
  if (*health <= 1.0f) return;
  // In a land level 140 health gives 140 / 350 = 0.4, which is yellow, and 70 gives 0.2, which is
  // red.
  CurrentHealth = *health / FullHealth();
  filling->SetFillAmount(CurrentHealth);
}

void HealthBarController::LoseThePlayer() {
  // Keeps later frames without a player from scheduling the failure again.
  once = true;
  // Needed here because FollowHealth does not drive the bar to 0: it stops at the last fill taken
  // above 1 health.
  filling->SetFillAmount(0.0f);
  if (WeaponsHandler* hud = WeaponsHandler::Static.Get()) HideWeaponHud(*hud);
  CallAfter("LevelFail", kFailDelay);
}

// Exactly 30 % and anything from 60 % up keep the colour they have; nothing turns it green again.
void HealthBarController::Colour() {
  const float fill = filling->FillAmount();
  if (fill < 0.6f && fill > 0.3f) {
    PaintBar(*filling, kBarYellow);
  } else if (fill < 0.3f) {
    PaintBar(*filling, kBarRed);
  }
}

void HealthBarController::LevelFail() {
  if (GameManager::Instance().win) return;
  if (GamePlayScript* screen = GamePlayScript::Static.Get()) screen->LevelFail();
}

void LandHealthController::HideWeaponHud(WeaponsHandler& hud) const {
  hud.HideHUD();
}

void AirHealthController::HideWeaponHud(WeaponsHandler& hud) const {
  hud.HideHUDP();
}

void WaterHealthController::HideWeaponHud(WeaponsHandler& hud) const {
  hud.HideHUD();
}

}  // namespace game
