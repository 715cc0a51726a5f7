#include "menus/SwitchScene.h"

#include "platform/engine/World.h"

namespace game {

void SwitchScene::ChangeScene(int num) {
  GetWorld().LoadScene(num);
}

}  // namespace game
