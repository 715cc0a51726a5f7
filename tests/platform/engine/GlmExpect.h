#pragma once

// Comparisons of vectors, rotations and Euler angles with a tolerance, printing what was found.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline std::string Str(glm::vec3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected,
                                       float tolerance = 1e-4f) {
  if (glm::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << Str(actual) << ", expected " << Str(expected);
}

// q and -q are the same rotation.
inline ::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected,
                                               float tolerance = 1e-5f) {
  const float dot = std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected)));
  if (dot >= 1.0f - tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ: |dot| = " << dot;
}

// Each angle equal to the expected one modulo 360 degrees.
inline ::testing::AssertionResult SameAngles(glm::vec3 actual, glm::vec3 expected,
                                             float tolerance = 1e-3f) {
  for (int i = 0; i < 3; ++i) {
    const float diff = std::remainder(actual[i] - expected[i], 360.0f);
    if (!(std::abs(diff) <= tolerance)) {
      return ::testing::AssertionFailure()
             << "got " << Str(actual) << ", expected " << Str(expected) << " (degrees)";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine
