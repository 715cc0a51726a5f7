#pragma once

#include <glm/vec2.hpp>

namespace render {

// The game is drawn in a 16:9 landscape picture, as large as the window allows and centred, with
// black bars filling the rest. Window pixels have their origin at the top left, y down; the
// picture's pixels the same, from the picture's own top left; the UI's reference canvas (1280 x
// 720) has its origin at the bottom left, y up.
struct Letterbox {
  static constexpr float kAspect = 16.0f / 9.0f;

  glm::ivec2 origin{0};  // window pixels of the picture's top left
  glm::ivec2 size{0};    // picture pixels; at least 1 x 1

  static Letterbox Fit(glm::ivec2 window);

  // Window pixels to picture pixels (outside the picture: beyond 0..size).
  glm::vec2 ToPicture(glm::vec2 window) const;
  glm::vec2 ToWindow(glm::vec2 picture) const;
  // Picture pixels to reference-canvas units and back.
  glm::vec2 ToReference(glm::vec2 picture) const;
  glm::vec2 FromReference(glm::vec2 reference) const;
  // Picture pixels per reference unit.
  float Scale() const;
  bool Contains(glm::vec2 window) const;
};

}  // namespace render
