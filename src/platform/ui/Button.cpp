#include "platform/ui/Button.h"

#include "platform/engine/World.h"

namespace ui {

bool Button::CanPress() const { return interactable && ActiveAndEnabled(); }

bool Button::Press() {
  if (!CanPress()) return false;
  // Copied first: a handler may change or destroy this button.
  const std::vector<engine::CallBinding> bindings = onClick;
  engine::World& world = GetWorld();
  for (const engine::CallBinding& binding : bindings) world.Invoke(binding);
  return true;
}

}  // namespace ui
