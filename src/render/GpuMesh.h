#pragma once

#include "render/GlApi.h"
#include "render/PrimitiveMesh.h"

namespace render {

// A mesh uploaded to the GPU: vertex array, vertex and index buffers. Attribute 0 is the
// position, 1 the normal, 2 the texture coordinate. Needs a current GL context for its life.
class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Draw() const;

 private:
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace render
