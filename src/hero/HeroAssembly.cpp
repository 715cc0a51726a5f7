#include "hero/HeroAssembly.h"

#include "platform/engine/SceneObject.h"

namespace game {

void HeroAssembly::OnFirstFrame() {
  CallAfter("StartGame", kSequenceSeconds);
}

void HeroAssembly::EndSequence() {
  Object().Root().SetActive(false);
}

}  // namespace game
