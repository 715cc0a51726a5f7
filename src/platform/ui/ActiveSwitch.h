#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/SceneObject.h"

namespace ui {

// Lets scene data show and hide a piece of UI: a button binding to "ActiveSwitch.Activate" or
// "ActiveSwitch.Deactivate" on an object carrying one sets that object active or inactive. It
// answers on an inactive object too, which is how a hidden panel is shown.
class ActiveSwitch : public engine::Behaviour {
 public:
  void Activate() { Object().SetActive(true); }
  void Deactivate() { Object().SetActive(false); }

  ENGINE_DESCRIBE(ActiveSwitch) {
    ENGINE_METHOD(Activate);
    ENGINE_METHOD(Deactivate);
  }
};

}  // namespace ui
