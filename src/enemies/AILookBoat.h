#pragma once

#include "enemies/TargetLook.h"

namespace game {

// A boat's gun mount: turns towards the nearest target as a turret does, with no weapon to fire.
class AILookBoat final : public TargetLook {};

}  // namespace game
