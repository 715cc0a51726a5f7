#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace ui {

// A picture on a canvas: a rectangle of `color` filling its rect. It is drawn while enabled on an
// active object; switching the behaviour off hides the picture and leaves its object alone.
// A fillable image (a bar, a light) draws only the left part of its rect that the fill amount
// gives; the fill is kept within 0 to 1.
// The look, all drawn by the front end and none of it touching layout or touches:
//   cornerRadius  rounds the corners (reference px, at most half the shorter side)
//   dimBehind     a modal panel: the whole screen under it is darkened by black at this alpha
//   spinner       a busy sign: a ring of dots turning in the rect instead of the rectangle
class Image : public engine::Behaviour {
 public:
  glm::vec3 color{1.0f};
  float alpha = 1.0f;
  float cornerRadius = 0.0f;  // reference px
  float dimBehind = 0.0f;     // 0..1
  bool spinner = false;

  float FillAmount() const;
  // Values beyond 0..1 are clamped; a value that is not a number is refused with an error line.
  void SetFillAmount(float amount);

  ENGINE_DESCRIBE(Image) {
    ENGINE_FIELD(color);
    ENGINE_FIELD(alpha);
    ENGINE_FIELD(cornerRadius);
    ENGINE_FIELD(dimBehind);
    ENGINE_FIELD(spinner);
    ENGINE_FIELD_AS("fillAmount", fillAmount_);
  }

 private:
  float fillAmount_ = 1.0f;  // the scene's value is clamped when read
};

}  // namespace ui
