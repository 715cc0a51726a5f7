/*
 * Registers Image and keeps its fill usable on both paths, reading and setting.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ui {

ENGINE_REGISTER(Image);

float Image::FillAmount() const {
  // Scene data reaches the field without passing the setter, and std::clamp would let a NaN
  // through, so NaN reads as 0.
  return std::isnan(fillAmount_) ? 0.0f : std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) {
    GetWorld().LogError("Image on '" + Object().Name() +
                        "': a fill amount that is not a number was refused");
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace ui
