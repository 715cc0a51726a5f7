/*
 * Draws ints, floats and points from one shared engine, so adding or removing a draw changes the
 * results that follow it.
 */
#include "platform/engine/Random.h"

#include <glm/geometric.hpp>

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both its ends: Range(0, 3) draws from 0 to 2.
  return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

float Random::Range(float min, float max) {
  // Dividing by the generator's maximum (not max + 1) makes both ends reachable.
  const double unit = static_cast<double>(engine_() - std::mt19937::min()) /
                      static_cast<double>(std::mt19937::max() - std::mt19937::min());
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

glm::vec3 Random::InsideUnitSphere() {
  // Draws from the enclosing cube until a point lands inside, which keeps the spread even but uses
  // a varying number of draws.
  for (;;) {
    const glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
