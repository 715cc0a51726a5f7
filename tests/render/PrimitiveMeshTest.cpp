// Primitive shapes: their sizes, closed outward-facing surfaces, and unit normals.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "render/PrimitiveMesh.h"

namespace render {
namespace {

// Builds each primitive shape, full or coarse, and checks its geometry straight from the vertex
// and index lists. One parameterised test measures the bounding box, another walks the triangles
// to check winding and normals, and a last one compares the triangle counts of coarse and full
// shapes. Each ShapeCase names a shape, its expected extent and which of the two builders to use.
struct ShapeCase {
  const char* name;
  graphics::Shape shape;
  glm::vec3 size;  // extent of the bounding box
  bool coarse = false;
};

MeshData Built(const ShapeCase& c) {
  return c.coarse ? BuildCoarseShape(c.shape) : BuildShape(c.shape);
}

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, HaveTheDocumentedSizeCentredOnTheOrigin) {
  const MeshData mesh = Built(GetParam());
  ASSERT_FALSE(mesh.vertices.empty());
  // Both corners start far beyond any shape here, so the first vertex replaces them.
  glm::vec3 low(1e9f), high(-1e9f);
  for (const Vertex& v : mesh.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  const glm::vec3 size = GetParam().size;
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(high[axis] - low[axis], size[axis], 1e-4f) << "axis " << axis;
    // The two ends add up to zero only when the box is centred: a capsule runs from -1 to 1 in y,
    // which gives size 2 and sum 0.
    EXPECT_NEAR(high[axis] + low[axis], 0.0f, 1e-4f) << "axis " << axis;
  }
}

TEST_P(Shapes, FaceOutwardsWithUnitNormals) {
  const MeshData mesh = Built(GetParam());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (const Vertex& v : mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  int faces = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    // The cross product follows the order of the corners, so a triangle wound the wrong way gives
    // a vector pointing inwards.
    const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
    // Its length is twice the triangle's area; near zero, its direction is rounding noise and
    // proves nothing.
    if (glm::length(facing) < 1e-7f) continue;  // a sliver at a pole
    ++faces;
    // Every shape here is convex (the plane is flat), so outward means away from the centre.
    const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
    // The plane's centroids lie in the plane itself, at right angles to its facing, so their dot
    // product would be zero; straight up is used instead.
    const glm::vec3 out =
        GetParam().shape == graphics::Shape::Plane ? glm::vec3(0, 1, 0) : centroid;
    ASSERT_GT(glm::dot(facing, out), 0.0f) << "triangle " << i / 3;
    ASSERT_GT(glm::dot(facing, a.normal), 0.0f) << "triangle " << i / 3;
  }
  // Guards against a mesh whose triangles were all skipped, which would otherwise pass unchecked.
  EXPECT_GT(faces, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Shapes,
    ::testing::Values(ShapeCase{"Box", graphics::Shape::Box, {1, 1, 1}},
                      ShapeCase{"Sphere", graphics::Shape::Sphere, {1, 1, 1}},
                      ShapeCase{"Capsule", graphics::Shape::Capsule, {1, 2, 1}},
                      ShapeCase{"Cylinder", graphics::Shape::Cylinder, {1, 2, 1}},
                      ShapeCase{"Plane", graphics::Shape::Plane, {10, 0, 10}},
                      ShapeCase{"CoarseSphere", graphics::Shape::Sphere, {1, 1, 1}, true},
                      ShapeCase{"CoarseCapsule", graphics::Shape::Capsule, {1, 2, 1}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CoarseShapes, HaveUnderHalfTheTrianglesOfTheFullOnes) {
  for (const graphics::Shape shape : {graphics::Shape::Sphere, graphics::Shape::Capsule}) {
    // Both lists hold three indices a triangle, so comparing index counts compares triangle
    // counts.
    EXPECT_LE(BuildCoarseShape(shape).indices.size() * 2, BuildShape(shape).indices.size());
  }
  // The box has no lighter form: asking for a coarse one must give as many triangles as the full
  // one.
  EXPECT_EQ(BuildCoarseShape(graphics::Shape::Box).indices.size(),
            BuildShape(graphics::Shape::Box).indices.size());
}

}  // namespace
}  // namespace render
