/*
 * Binds the field names used in scene files to members of the camera and the two renderer types.
 * The fields both renderers share go through one helper, so they are spelled the same for each.
 */
#include "platform/graphics/GraphicsTypes.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"

namespace graphics {

namespace {

// Hands the builder back with its own type T, so the caller can chain fields that only that
// renderer has.
template <class T>
engine::TypeBuilder<T> RendererFields(engine::TypeBuilder<T> builder) {
  return builder.Field("materials", &Renderer::materialNames)
      .Field("color", &Renderer::color)
      .Field("alpha", &Renderer::alpha);
}

}  // namespace

void RegisterGraphicsTypes(engine::TypeRegistry& registry) {
  registry.Add<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("main", &Camera::main);
  RendererFields(registry.Add<MeshRenderer>("MeshRenderer"))
      .Field("shape", &MeshRenderer::shape, {"Box", "Sphere", "Capsule", "Cylinder", "Plane"});
  RendererFields(registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer"))
      .Field("mesh", &SkinnedMeshRenderer::mesh);
}

}  // namespace graphics
