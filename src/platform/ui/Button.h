#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/FieldValue.h"

namespace ui {

// A pressable control: a press calls every binding in `onClick`, in order, with the argument the
// scene gives it. A button on an inactive object, disabled, or not interactable cannot be pressed;
// nor can one on a canvas where a touch at its centre would land on something else (a panel drawn
// over it, a canvas group that lets touches through it) or whose canvas is disabled. A button on
// no canvas is not laid out, so nothing can cover it.
class Button : public engine::Behaviour {
 public:
  bool interactable = true;
  std::vector<engine::CallBinding> onClick;

  bool CanPress() const;
  // Returns whether the press was taken.
  bool Press();

  ENGINE_DESCRIBE(Button) {
    ENGINE_FIELD(interactable);
    ENGINE_FIELD(onClick);
  }
};

}  // namespace ui
