/*
 * Fits the picture into the window and converts points between window, picture and
 * reference-canvas coordinates. Window to picture is a plain shift by origin; picture to reference
 * divides by Scale and flips y.
 */
#include "render/Letterbox.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/ui/RectLayout.h"

namespace render {

// Tries the full height first and falls back to the full width. A 1600 x 1200 window would need a
// width of about 2133, so the picture becomes 1600 x 900 at origin (0, 150).
Letterbox Letterbox::Fit(glm::ivec2 window) {
  const glm::ivec2 room = glm::max(window, glm::ivec2(1));
  Letterbox box;
  const float wide = static_cast<float>(room.y) * kAspect;
  if (wide <= static_cast<float>(room.x)) {
    box.size = {std::max(1, static_cast<int>(std::lround(wide))), room.y};
  } else {
    box.size = {room.x,
                std::max(1, static_cast<int>(std::lround(static_cast<float>(room.x) / kAspect)))};
  }
  box.origin = (room - box.size) / 2;
  return box;
}

glm::vec2 Letterbox::ToPicture(glm::vec2 window) const {
  return window - glm::vec2(origin);
}

glm::vec2 Letterbox::ToWindow(glm::vec2 picture) const {
  return picture + glm::vec2(origin);
}

float Letterbox::Scale() const {
  return static_cast<float>(size.x) / ui::kReferenceSize.x;
}

glm::vec2 Letterbox::ToReference(glm::vec2 picture) const {
  const float scale = Scale();
  return {picture.x / scale, ui::kReferenceSize.y - picture.y / scale};
}

glm::vec2 Letterbox::FromReference(glm::vec2 reference) const {
  const float scale = Scale();
  return {reference.x * scale, (ui::kReferenceSize.y - reference.y) * scale};
}

// The right and bottom edges are outside, so neighbouring pixels past the picture do not count.
bool Letterbox::Contains(glm::vec2 window) const {
  const glm::vec2 p = ToPicture(window);
  return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(size.x) &&
         p.y < static_cast<float>(size.y);
}

}  // namespace render
