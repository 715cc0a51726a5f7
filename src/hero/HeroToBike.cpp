/*
 * Moves parts 0 and 1 together, in place after 2.8 s, 1.7 s before StartGame runs.
 */
#include "hero/HeroToBike.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(HeroToBike);

void HeroToBike::FirstObjectSetup() {
  MovePart(0, kMoveDelay, kMoveTime);
  MovePart(1, kMoveDelay, kMoveTime);
  CallAfter("StartGame", kHandOver);
}

}  // namespace game
