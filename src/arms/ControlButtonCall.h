#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/FieldValue.h"

namespace game {

// Runs `onPress` in the frame a button of the on-screen controls goes down: how the drawn
// controls' round buttons (BOOST, SWITCH) reach the behaviours they stand for, whether a thumb,
// a key or a controller pressed them. A call that came on in the frame of the press leaves it to
// the one that was on before: the press that switches to the motorbike does not switch back.
class ControlButtonCall : public engine::Behaviour {
 public:
  std::string button;  // the on-screen kit's name of the button, e.g. "Boost"
  engine::CallBinding onPress;

  void OnEnabled() override;
  void OnFrame() override;

  ENGINE_DESCRIBE(ControlButtonCall) {
    ENGINE_FIELD(button);
    ENGINE_FIELD(onPress);
  }

 private:
  uint64_t enabledInFrame_ = 0;
};

}  // namespace game
