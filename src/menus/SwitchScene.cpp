/*
 * Forwards the number from a UI control to the world's scene loader.
 */
#include "menus/SwitchScene.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(SwitchScene);

void SwitchScene::ChangeScene(int num) {
  GetWorld().LoadScene(num);
}

}  // namespace game
