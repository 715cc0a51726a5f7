/*
 * Decides whether a button can be pressed by asking what a touch at its centre would hit, then
 * invokes its click bindings.
 */
#include "platform/ui/Button.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/RectLayout.h"

namespace ui {

ENGINE_REGISTER(Button);

bool Button::CanPress() const {
  if (!interactable || !ActiveAndEnabled()) return false;
  if (!Object().GetInParent<Canvas>()) return true;
  // A child image over the centre still counts, since ButtonAt climbs from it to this button.
  return ButtonAt(GetWorld(), RectOf(Object()).Center()) == this;
}

bool Button::Press() {
  if (!CanPress()) return false;
  // Copied first: a handler may change or destroy this button.
  const std::vector<engine::CallBinding> bindings = onClick;
  engine::World& world = GetWorld();
  for (const engine::CallBinding& binding : bindings) world.Invoke(binding);
  return true;
}

}  // namespace ui
