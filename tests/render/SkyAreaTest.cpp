// The part of the screen above the horizon, where the sky is drawn: every point of a grid over
// the screen lies inside it exactly when it looks upwards, for views tilted, rolled and raised.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>

#include "render/SkyArea.h"

namespace render {
namespace {

struct View {
  float pitch;   // degrees, up positive
  float roll;    // degrees
  float height;  // m, of the eye
  float area;    // of the sky's part of the screen, which is 4 in all; negative: not checked
};

glm::mat4 ViewProjection(const View& v, glm::vec3 eye) {
  const glm::mat4 turn =
      glm::rotate(glm::rotate(glm::mat4(1.0f), glm::radians(-v.pitch), glm::vec3(1, 0, 0)),
                  glm::radians(v.roll), glm::vec3(0, 0, 1));
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), eye) * turn;
  return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 1000.0f) *
         glm::inverse(pose);
}

bool Inside(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
  if (polygon.empty()) return false;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const glm::vec2 a = polygon[i];
    const glm::vec2 b = polygon[(i + 1) % polygon.size()];
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-4f) return false;
  }
  return true;
}

float Area(const std::vector<glm::vec2>& polygon) {
  float twice = 0.0f;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const glm::vec2 a = polygon[i];
    const glm::vec2 b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice * 0.5f;
}

class SkyAreas : public ::testing::TestWithParam<View> {};

TEST_P(SkyAreas, HoldTheScreenPointsThatLookUp) {
  const glm::vec3 eye(3.0f, GetParam().height, -7.0f);
  const glm::mat4 inverse = glm::inverse(ViewProjection(GetParam(), eye));
  const std::vector<glm::vec2> area = SkyArea(inverse, eye);
  if (GetParam().area >= 0.0f) {
    EXPECT_NEAR(Area(area), GetParam().area, 1e-3f);
  }
  for (int i = 0; i <= 20; ++i) {
    for (int j = 0; j <= 20; ++j) {
      const glm::vec2 ndc(-1.0f + 0.1f * static_cast<float>(i),
                          -1.0f + 0.1f * static_cast<float>(j));
      const glm::vec4 far = inverse * glm::vec4(ndc, 1.0f, 1.0f);
      const glm::vec3 direction = glm::normalize(glm::vec3(far) / far.w - eye);
      if (std::abs(direction.y) < 1e-3f) continue;  // on the horizon
      EXPECT_EQ(Inside(area, ndc), direction.y > 0.0f)
          << "at " << ndc.x << ", " << ndc.y << " looking " << direction.y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Views, SkyAreas,
                         ::testing::Values(View{0.0f, 0.0f, 10.0f, 2.0f},    // the top half
                                           View{80.0f, 0.0f, 10.0f, 4.0f},   // all sky
                                           View{-80.0f, 0.0f, 10.0f, 0.0f},  // all ground
                                           View{12.0f, 0.0f, 300.0f, -1.0f},
                                           View{-20.0f, 35.0f, 1.5f, -1.0f},
                                           View{5.0f, -70.0f, -4.0f, -1.0f}));

}  // namespace
}  // namespace render
