#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/MeshRenderer.h"

namespace render {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, pointing out of the shape
  glm::vec2 uv{0.0f};
};

// Triangles, three indices each, wound so that cross(b - a, c - a) points out of the shape: seen
// from outside through the game's left-handed camera (z forward), they run clockwise.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

// The shape at the sizes MeshRenderer gives, centred on the object's origin.
MeshData BuildShape(graphics::Shape shape);

// The same shape with fewer facets where it has many (a sphere, a capsule), for one a few
// pixels across: about a third of the triangles, the same size.
MeshData BuildCoarseShape(graphics::Shape shape);

// The plane primitive cut into `cells` by `cells` quads, for surfaces whose vertices move.
MeshData BuildSurfaceGrid(int cells);

}  // namespace render
