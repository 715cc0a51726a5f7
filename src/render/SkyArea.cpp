#include "render/SkyArea.h"

#include <array>

#include <glm/vec4.hpp>

namespace render {

namespace {

constexpr std::array<glm::vec2, 4> kWholeScreen = {glm::vec2(-1.0f, -1.0f), glm::vec2(1.0f, -1.0f),
                                                   glm::vec2(1.0f, 1.0f), glm::vec2(-1.0f, 1.0f)};

}  // namespace

std::vector<glm::vec2> SkyArea(const glm::mat4& inverseViewProjection, glm::vec3 eye) {
  // How far above the eye the far plane lies at a screen point, times the point's w: linear
  // across the screen, so the horizon is a straight line on it.
  const auto above = [&](glm::vec2 ndc) {
    const glm::vec4 far = inverseViewProjection * glm::vec4(ndc, 1.0f, 1.0f);
    return (far.y - eye.y * far.w) * (far.w < 0.0f ? -1.0f : 1.0f);
  };
  std::vector<glm::vec2> area;
  for (size_t i = 0; i < kWholeScreen.size(); ++i) {
    const glm::vec2 from = kWholeScreen[i];
    const glm::vec2 to = kWholeScreen[(i + 1) % kWholeScreen.size()];
    const float a = above(from);
    const float b = above(to);
    if (a >= 0.0f) area.push_back(from);
    if ((a >= 0.0f) != (b >= 0.0f)) area.push_back(from + (to - from) * (a / (a - b)));
  }
  if (area.size() < 3) area.clear();
  return area;
}

}  // namespace render
