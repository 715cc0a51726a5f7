#pragma once

#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

#include "platform/engine/ObjectRef.h"

namespace physics {

class Collider;

// A set of engine layers (bit n = layer n).
using LayerMask = uint32_t;
// Objects on this layer are left out of queries that use the default mask.
inline constexpr int kIgnoreQueriesLayer = 2;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask kDefaultQueryMask = kAllLayers & ~(LayerMask{1} << kIgnoreQueriesLayer);
inline constexpr LayerMask LayerBit(int layer) {
  return LayerMask{1} << layer;
}

// Whether a query reports trigger colliders.
enum class Triggers { Hit, Ignore };

// Queries longer than this are cut to it (an unbounded ray means "as far as the level goes").
inline constexpr float kMaxQueryDistance = 100000.0f;
inline constexpr float kUnbounded = std::numeric_limits<float>::infinity();

// What a ray or a sphere cast met. Transient: the handles stay safe, the numbers go stale.
struct Hit {
  engine::Ref<Collider> collider;
  engine::ObjectRef object;  // the collider's object
  glm::vec3 point{0.0f};     // where the surfaces touch
  glm::vec3 normal{0.0f};    // of the surface hit, pointing back at the caster
  float distance = 0.0f;     // along the cast, from its origin
  bool isTrigger = false;
};

}  // namespace physics
