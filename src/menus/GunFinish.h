#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// How a gun model in the showroom wears its texture sets: set i tints the gun's metal parts with
// `tints[i]` (the materials draw the game's shared pattern, so a set shows as its finish). A gun
// whose magazine has a set of its own carries a second finish on the magazine.
class GunFinish : public engine::Behaviour {
 public:
  std::vector<engine::ObjectRef> parts;  // the objects whose renderers take the finish
  std::vector<glm::vec3> tints;          // one per texture set, same index

  // Texture set `index`; an index with no tint is refused with an error line.
  void Apply(int index);

  ENGINE_DESCRIBE(GunFinish) {
    ENGINE_FIELD(parts);
    ENGINE_FIELD(tints);
    ENGINE_METHOD(Apply);
  }
};

}  // namespace game
