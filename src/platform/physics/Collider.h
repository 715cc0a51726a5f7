#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace physics {

class Body;

enum class ShapeKind { Box, Sphere, Capsule };
enum class Axis { X, Y, Z };
ENGINE_ENUM_NAMES(Axis, "X", "Y", "Z");

// What a collider asks the physics world to build, in the collider's own units (before the
// object's scale). Two equal descriptions build the same shape.
struct ShapeSpec {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 size{1.0f};      // box: full edge lengths
  float radius = 0.5f;       // sphere and capsule
  float height = 2.0f;       // capsule: end to end, caps included
  Axis direction = Axis::Y;  // capsule: the axis it lies along
  glm::vec3 center{0.0f};    // offset from the object's origin, in the object's axes
  bool trigger = false;
  friend bool operator==(const ShapeSpec&, const ShapeSpec&) = default;
};

// A collision shape on a scene object, following the object's transform. Solid colliders push and
// are pushed; a trigger only reports what enters it. A collider with a Body on its object or a
// parent moves with that body; without one it stays where its object puts it.
// Takes part in the physics world while enabled on an active object. Scenes place one of the
// three shapes; the base alone (a unit box) only stands in for a handle to a collider that is gone.
class Collider : public engine::Behaviour {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};

  virtual ShapeSpec Spec() const { return BaseSpec(ShapeKind::Box); }
  // The nearest enabled Body on this object or a parent, or nullptr.
  Body* AttachedBody() const;

  void OnEnabled() override;
  void OnDisabled() override;

  ENGINE_DESCRIBE(Collider) {
    ENGINE_FIELD(isTrigger);
    ENGINE_FIELD(center).InWorld();
  }

 protected:
  ShapeSpec BaseSpec(ShapeKind kind) const;
};

}  // namespace physics
