#include "platform/ui/UiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace ui {

void RegisterUiTypes(engine::TypeRegistry& registry) {
  registry.Add<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick);
  registry.Add<Canvas>("Canvas").Field("camera", &Canvas::camera, "Camera");
  registry.Add<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("blocksInput", &CanvasGroup::blocksInput);
  registry.Add<Image>("Image").Field("color", &Image::color).Field("alpha", &Image::alpha);
}

}  // namespace ui
