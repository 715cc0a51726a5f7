#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/FieldValue.h"

namespace game {

// Runs `onPress` in the frame a button of the on-screen controls goes down: how the drawn
// controls' round buttons (BOOST, SWITCH) reach the behaviours they stand for, whether a thumb,
// a key or a controller pressed them.
class ControlButtonCall : public engine::Behaviour {
 public:
  std::string button;  // the on-screen kit's name of the button, e.g. "Boost"
  engine::CallBinding onPress;

  void OnFrame() override;

  ENGINE_DESCRIBE(ControlButtonCall) {
    ENGINE_FIELD(button);
    ENGINE_FIELD(onPress);
  }
};

}  // namespace game
