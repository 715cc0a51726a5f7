#include "platform/ui/UiTypes.h"

#include "platform/ui/Button.h"

namespace ui {

void RegisterUiTypes(engine::TypeRegistry& registry) {
  registry.Add<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick);
}

}  // namespace ui
