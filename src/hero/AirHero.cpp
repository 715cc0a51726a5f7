#include "hero/AirHero.h"

#include <array>
#include <cstddef>

#include "hero/LevelControllerCall.h"
#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(AirHero);

// One item, then two in each of the other close-ups.
HeroAssembly::ItemRange AirHero::MovedItems(int closeUp) const {
  static constexpr std::array<ItemRange, kCloseUps> kItems = {{{0, 1}, {1, 2}, {3, 2}, {5, 2}}};
  return kItems[static_cast<std::size_t>(closeUp)];
}

void AirHero::StartGame() {
  CallLevelController("StartFly");
  EndSequence();
}

}  // namespace game
