#pragma once

#include "platform/engine/Describe.h"
#include "platform/graphics/Renderer.h"

namespace graphics {

// The primitive shapes a mesh renderer draws, at unit size before the object's scale.
enum class Shape { Box, Sphere, Capsule, Cylinder, Plane };
ENGINE_ENUM_NAMES(Shape, "Box", "Sphere", "Capsule", "Cylinder", "Plane");

// A renderer that draws one primitive shape:
//   Box       a cube of side 1          Sphere    diameter 1
//   Capsule   diameter 1, height 2      Cylinder  diameter 1, height 2 (both along y)
//   Plane     10 by 10 in x and z, facing up
class MeshRenderer : public Renderer {
 public:
  Shape shape = Shape::Box;

  ENGINE_DESCRIBE(MeshRenderer) {
    ENGINE_BASE(Renderer);
    ENGINE_FIELD(shape);
  }
};

}  // namespace graphics
