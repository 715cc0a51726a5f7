#include "render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace render {

namespace {

// Few facets: the game's look is low-poly, and each facet is shaded flat.
constexpr int kSegments = 12;  // around the y axis
constexpr int kRings = 8;      // from pole to pole of a sphere
// A coarse sphere or capsule: still reaching the full size along x, y and z.
constexpr int kCoarseSegments = 8;
constexpr int kCoarseRings = 4;

// Adds a triangle wound so that cross(b - a, c - a) points the way its vertices' normals do.
void AddFacing(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
  const glm::vec3 pa = mesh.vertices[a].position;
  const glm::vec3 n = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
  const glm::vec3 out = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
  if (glm::dot(n, out) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

uint32_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
  mesh.vertices.push_back({position, normal, uv});
  return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// A quad a-b-c-d (in order around its edge) as two triangles facing its vertices' normal.
void AddQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddFacing(mesh, a, b, c);
  AddFacing(mesh, a, c, d);
}

MeshData Box() {
  MeshData mesh;
  const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Two axes across the face.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    const glm::vec3 centre = n * 0.5f;
    const uint32_t a = AddVertex(mesh, centre - u * 0.5f - v * 0.5f, n, {0, 0});
    const uint32_t b = AddVertex(mesh, centre + u * 0.5f - v * 0.5f, n, {1, 0});
    const uint32_t c = AddVertex(mesh, centre + u * 0.5f + v * 0.5f, n, {1, 1});
    const uint32_t d = AddVertex(mesh, centre - u * 0.5f + v * 0.5f, n, {0, 1});
    AddQuad(mesh, a, b, c, d);
  }
  return mesh;
}

glm::vec3 AroundY(int segment, int segments, float radius, float y) {
  const float angle =
      glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
  return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A band of quads between two rows of vertices laid out segment by segment.
void Band(MeshData& mesh, uint32_t lower, uint32_t upper, int segments = kSegments) {
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    AddQuad(mesh, lower + s, lower + s + 1, upper + s + 1, upper + s);
  }
}

// Rings of a sphere of `radius` centred on (0, 0, 0), the upper half lifted by `lift` and the
// lower half dropped by it: lift 0 is a sphere, lift > 0 a capsule. `rings` is even.
MeshData Rounded(float radius, float lift, int segments = kSegments, int rings = kRings) {
  MeshData mesh;
  std::vector<uint32_t> rowStarts;
  const float height = 2.0f * (radius + lift);
  for (int ring = 0; ring <= rings; ++ring) {
    const float polar =
        glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);  // 0 at the top
    const float y = std::cos(polar) * radius;
    const float ringRadius = std::sin(polar) * radius;
    const float shift = ring < rings / 2 ? lift : (ring > rings / 2 ? -lift : 0.0f);
    // The equator is doubled for a capsule so that the straight part gets its own band.
    const int copies = (lift > 0.0f && ring == rings / 2) ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
      const float rowShift = copies == 2 ? (copy == 0 ? lift : -lift) : shift;
      rowStarts.push_back(static_cast<uint32_t>(mesh.vertices.size()));
      for (int s = 0; s <= segments; ++s) {
        const glm::vec3 onSphere = AroundY(s, segments, ringRadius, y);
        const glm::vec3 normal = glm::length(onSphere) > 0.0f ? glm::normalize(onSphere)
                                                              : glm::vec3(0, y > 0 ? 1 : -1, 0);
        const glm::vec3 position = onSphere + glm::vec3(0, rowShift, 0);
        AddVertex(
            mesh, position, normal,
            {static_cast<float>(s) / static_cast<float>(segments), 0.5f + position.y / height});
      }
    }
  }
  for (size_t row = 0; row + 1 < rowStarts.size(); ++row)
    Band(mesh, rowStarts[row + 1], rowStarts[row], segments);
  return mesh;
}

MeshData Cylinder() {
  MeshData mesh;
  constexpr float kRadius = 0.5f;
  const uint32_t lower = static_cast<uint32_t>(mesh.vertices.size());
  for (int s = 0; s <= kSegments; ++s) {
    const glm::vec3 p = AroundY(s, kSegments, kRadius, -1.0f);
    AddVertex(mesh, p, glm::normalize(glm::vec3(p.x, 0, p.z)),
              {static_cast<float>(s) / kSegments, 0});
  }
  const uint32_t upper = static_cast<uint32_t>(mesh.vertices.size());
  for (int s = 0; s <= kSegments; ++s) {
    const glm::vec3 p = AroundY(s, kSegments, kRadius, 1.0f);
    AddVertex(mesh, p, glm::normalize(glm::vec3(p.x, 0, p.z)),
              {static_cast<float>(s) / kSegments, 1});
  }
  Band(mesh, lower, upper);
  for (const float y : {-1.0f, 1.0f}) {
    const glm::vec3 n(0, y, 0);
    const uint32_t centre = AddVertex(mesh, {0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t rim = static_cast<uint32_t>(mesh.vertices.size());
    for (int s = 0; s <= kSegments; ++s) {
      const glm::vec3 p = AroundY(s, kSegments, kRadius, y);
      AddVertex(mesh, p, n, {0.5f + p.x, 0.5f + p.z});
    }
    for (uint32_t s = 0; s < kSegments; ++s) AddFacing(mesh, centre, rim + s, rim + s + 1);
  }
  return mesh;
}

MeshData Plane() {
  MeshData mesh;
  const glm::vec3 up(0, 1, 0);
  const uint32_t a = AddVertex(mesh, {-5, 0, -5}, up, {0, 0});
  const uint32_t b = AddVertex(mesh, {5, 0, -5}, up, {1, 0});
  const uint32_t c = AddVertex(mesh, {5, 0, 5}, up, {1, 1});
  const uint32_t d = AddVertex(mesh, {-5, 0, 5}, up, {0, 1});
  AddQuad(mesh, a, b, c, d);
  return mesh;
}

}  // namespace

MeshData BuildSurfaceGrid(int cells) {
  MeshData mesh;
  const int side = std::max(cells, 1);
  const auto across = static_cast<float>(side);
  const glm::vec3 up(0, 1, 0);
  for (int row = 0; row <= side; ++row) {
    for (int column = 0; column <= side; ++column) {
      const glm::vec2 uv(static_cast<float>(column) / across, static_cast<float>(row) / across);
      AddVertex(mesh, {uv.x * 10.0f - 5.0f, 0.0f, uv.y * 10.0f - 5.0f}, up, uv);
    }
  }
  const auto at = [side](int row, int column) {
    return static_cast<uint32_t>(row * (side + 1) + column);
  };
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      AddQuad(mesh, at(row, column), at(row, column + 1), at(row + 1, column + 1),
              at(row + 1, column));
    }
  }
  return mesh;
}

MeshData BuildShape(graphics::Shape shape) {
  switch (shape) {
    case graphics::Shape::Box:
      return Box();
    case graphics::Shape::Sphere:
      return Rounded(0.5f, 0.0f);
    case graphics::Shape::Capsule:
      return Rounded(0.5f, 0.5f);
    case graphics::Shape::Cylinder:
      return Cylinder();
    case graphics::Shape::Plane:
      return Plane();
  }
  return Box();
}

MeshData BuildCoarseShape(graphics::Shape shape) {
  switch (shape) {
    case graphics::Shape::Sphere:
      return Rounded(0.5f, 0.0f, kCoarseSegments, kCoarseRings);
    case graphics::Shape::Capsule:
      return Rounded(0.5f, 0.5f, kCoarseSegments, kCoarseRings);
    default:
      return BuildShape(shape);
  }
}

}  // namespace render
