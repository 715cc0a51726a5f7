#pragma once

#include <cstdint>
#include <random>

#include <glm/vec3.hpp>

namespace engine {

// Seeded random numbers: the same seed gives the same game.
class Random {
 public:
  explicit Random(uint32_t seed = 0) : engine_(seed) {}

  void Seed(uint32_t seed) { engine_.seed(seed); }
  // [min, max): the upper bound is never returned. Returns min when the range is empty.
  int Range(int min, int max);
  // [min, max]: both bounds can be returned.
  float Range(float min, float max);
  // [0, 1]
  float Value() { return Range(0.0f, 1.0f); }
  // A point inside the unit sphere.
  glm::vec3 InsideUnitSphere();

 private:
  std::mt19937 engine_;
};

}  // namespace engine
