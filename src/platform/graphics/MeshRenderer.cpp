#include "platform/graphics/MeshRenderer.h"

namespace graphics {

Bounds MeshRenderer::LocalBounds() const {
  switch (shape) {
    case Shape::Box:
    case Shape::Sphere:
      return {glm::vec3(-0.5f), glm::vec3(0.5f)};
    case Shape::Capsule:
    case Shape::Cylinder:
      return {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}};
    case Shape::Plane:
      return {{-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}};
  }
  return {};
}

}  // namespace graphics
