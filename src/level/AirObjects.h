#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// The air level's objects that come with flight, and the on-screen joystick that flight hides.
class AirObjects : public engine::Behaviour {
 public:
  std::vector<engine::ObjectRef> objects;  // shown when flight starts
  engine::ObjectRef joystick;              // hidden while the hero flies

  // The level's holder, from its first frame on (not from its creation).
  static engine::Ref<AirObjects> Static;

  void OnFirstFrame() override;

  void EnableObjects();

  ENGINE_DESCRIBE(AirObjects) {
    ENGINE_FIELD(objects);
    ENGINE_FIELD(joystick);
    ENGINE_METHOD(EnableObjects);
  }
};

}  // namespace game
