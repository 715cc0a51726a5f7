#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace game {

// Sends enemy jets into an air level once switched on; the level's flight start switches on the
// spawner of the current level.
class JetSpawner : public engine::Behaviour {
 public:
  bool Enabled = false;

  ENGINE_DESCRIBE(JetSpawner) { ENGINE_FIELD(Enabled); }
};

}  // namespace game
