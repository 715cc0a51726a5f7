/*
 * Binds names to the members of the UI behaviours, so that scene data can fill fields and call
 * methods by text. Each Add opens one type, and the Field and Method calls chained to it belong to
 * that type. The strings are the contract with the scenes: a C++ member can be renamed freely, but
 * changing its string breaks the scenes that use it.
 */
#include "platform/ui/UiTypes.h"

#include "platform/ui/ActiveSwitch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace ui {

void RegisterUiTypes(engine::TypeRegistry& registry) {
  registry.Add<ActiveSwitch>("ActiveSwitch")
      .Method("Activate", &ActiveSwitch::Activate)
      .Method("Deactivate", &ActiveSwitch::Deactivate);
  registry.Add<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick);
  registry.Add<Canvas>("Canvas")
      .Field("camera", &Canvas::camera, "Camera")
      .Field("sortOrder", &Canvas::sortOrder);
  registry.Add<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("blocksInput", &CanvasGroup::blocksInput);
  registry.Add<Image>("Image")
      .Field("color", &Image::color)
      .Field("alpha", &Image::alpha)
      .Field("fillAmount", &Image::fillAmount_);
  registry.Add<RawImage>("RawImage")
      .Field("texture", &RawImage::texture)
      .Field("color", &RawImage::color)
      .Field("alpha", &RawImage::alpha)
      .Method("SetTexture", &RawImage::SetTexture);
  // The alignment names stand in the order of TextAlignment's enumerators; keep the two lists in
  // step.
  registry.Add<Text>("Text")
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alpha", &Text::alpha)
      .Field("alignment", &Text::alignment, {"Left", "Center", "Right"})
      .Method("SetText", &Text::SetText);
  // The anchor names follow the enumerators of Anchor, with Center first and Stretch last, so a
  // new anchor needs its name at the matching place.
  registry.Add<RectLayout>("RectLayout")
      .Field("anchor", &RectLayout::anchor,
             {"Center", "Top", "Bottom", "Left", "Right", "TopLeft", "TopRight", "BottomLeft",
              "BottomRight", "Stretch"})
      .Field("x", &RectLayout::x)
      .Field("y", &RectLayout::y)
      .Field("width", &RectLayout::width)
      .Field("height", &RectLayout::height);
}

}  // namespace ui
