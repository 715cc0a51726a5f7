#include "hero/AirHero.h"

#include "hero/LevelControllerCall.h"
#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(AirHero);

void AirHero::StartGame() {
  CallLevelController("StartFly");
  EndSequence();
}

}  // namespace game
