#pragma once

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace nav {

// The solid, unmoving surfaces of a level as triangles in world space, each wound so that the
// cross product of its first two edges points out of its shape (upwards on a floor).
struct LevelGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle

  bool Empty() const { return triangles.empty(); }
  int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  // The lowest and highest y of any vertex; (0, 0) when empty.
  std::pair<float, float> HeightRange() const;

  friend bool operator==(const LevelGeometry&, const LevelGeometry&) = default;
};

// The level's static colliders: every enabled solid box, sphere and capsule on an active object
// that moves with no body. Colliders on a navigation agent (or below one) are the agent's own,
// not the level's, and are left out.
LevelGeometry GatherLevelGeometry(const engine::World& world);

}  // namespace nav
