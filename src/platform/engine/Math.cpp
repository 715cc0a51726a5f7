/*
 * Converts between Euler degrees, quaternions and facing directions; QuatToEuler reads matrix
 * entries that hold only for the Ry * Rx * Rz product EulerToQuat builds, so the two must change
 * together.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

}  // namespace

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360, which must come back as 0.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

glm::quat EulerToQuat(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
  // m is column-major: m[column][row]. For R = Ry * Rx * Rz, row 1 column 2 is -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // Both atan2 pairs are scaled by cos(x), which vanishes near the pole and would leave only
  // rounding noise.
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 right = glm::cross(up, f);
  // An up parallel to f gives a zero cross product, so another axis replaces it: kForward when f
  // points straight up.
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
  right = glm::normalize(right);
  const glm::vec3 trueUp = glm::cross(f, right);
  return glm::quat_cast(glm::mat3(right, trueUp, f));
}

}  // namespace engine
