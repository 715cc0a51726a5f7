#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldValue.h"

namespace ui {

// A pressable control: a press calls every binding in `onClick`, in order, with the argument the
// scene gives it. A button on an inactive object, disabled, or not interactable cannot be pressed.
class Button : public engine::Behaviour {
 public:
  bool interactable = true;
  std::vector<engine::CallBinding> onClick;

  bool CanPress() const;
  // Returns whether the press was taken.
  bool Press();
};

}  // namespace ui
