#include "level/Game_Controller.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(Game_Controller);

engine::Ref<Game_Controller> Game_Controller::Static;

void Game_Controller::OnCreate() {
  Static = this;
}

void Game_Controller::OnFirstFrame() {}
void Game_Controller::SetInitial() {}
void Game_Controller::StartFly() {}
void Game_Controller::EnableFlyMode() {}
void Game_Controller::DisableFlyMode() {}
void Game_Controller::PositonPlayer(engine::SceneObject&, glm::vec3, glm::vec3) {}
void Game_Controller::FirstTimeFly() {}

}  // namespace game
