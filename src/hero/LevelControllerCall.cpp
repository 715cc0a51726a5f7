/*
 * Looks the controller up on each call, so no reference outlives a level change.
 */
#include "hero/LevelControllerCall.h"

#include "level/Game_Controller.h"
#include "platform/engine/World.h"

namespace game {

void CallLevelController(std::string_view step) {
  if (Game_Controller* controller = Game_Controller::Static.Get()) {
    controller->GetWorld().CallMethod(*controller, step);
  }
}

}  // namespace game
