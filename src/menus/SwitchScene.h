#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace game {

// Lets UI controls load a scene by its build number.
class SwitchScene : public engine::Behaviour {
 public:
  // Loads scene `num` of the build list in place of this one, at the end of the frame.
  void ChangeScene(int num);

  ENGINE_DESCRIBE(SwitchScene) { ENGINE_METHOD(ChangeScene); }
};

}  // namespace game
