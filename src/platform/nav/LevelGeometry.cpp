#include "platform/nav/LevelGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"

namespace nav {

namespace {

// Segments around a round shape and bands from pole to pole: coarse, as the mesh samples the
// level at cell size anyway.
constexpr int kAround = 12;
constexpr int kBands = 6;

// Where a collider's own axes put a point: the object's pose, with the scaled centre, as the
// physics world places the shape.
struct Placement {
  glm::vec3 origin;
  glm::quat rotation;
};

Placement PlacementOf(const physics::Collider& collider, const physics::ShapeSpec& spec) {
  const engine::Transform& t = collider.GetTransform();
  return {t.Position() + t.Rotation() * (spec.center * t.LossyScale()), t.Rotation()};
}

class Builder {
 public:
  explicit Builder(LevelGeometry& out) : out_(out) {}

  int Vertex(const Placement& at, glm::vec3 local) {
    const glm::vec3 p = at.origin + at.rotation * local;
    out_.vertices.insert(out_.vertices.end(), {p.x, p.y, p.z});
    return out_.VertexCount() - 1;
  }
  void Triangle(int a, int b, int c) { out_.triangles.insert(out_.triangles.end(), {a, b, c}); }
  void Quad(int a, int b, int c, int d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  void Box(const Placement& at, glm::vec3 half) {
    const int first = out_.VertexCount();
    for (int i = 0; i < 8; ++i) {
      Vertex(at, {i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z});
    }
    // Corner i has +x for bit 0, +y for bit 1, +z for bit 2; each face is listed so that the
    // cross product of its first two edges points out of the box.
    constexpr std::array<std::array<int, 4>, 6> kFaces{
        {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}}};
    for (const auto& f : kFaces) Quad(first + f[0], first + f[1], first + f[2], first + f[3]);
  }

  // A ball split at its equator and pulled apart by `stretch` along local y: a capsule, or a
  // sphere with no stretch. The equator ring comes twice, once for each half.
  void Capsule(const Placement& at, float radius, float stretch) {
    constexpr int kRings = kBands + 2;
    const int first = out_.VertexCount();
    for (int ring = 0; ring < kRings; ++ring) {
      const bool upper = ring <= kBands / 2;
      const float polar = std::numbers::pi_v<float> * static_cast<float>(upper ? ring : ring - 1) /
                          static_cast<float>(kBands);
      const float y = radius * std::cos(polar) + (upper ? 0.5f : -0.5f) * stretch;
      const float across = radius * std::sin(polar);
      for (int i = 0; i < kAround; ++i) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(kAround);
        Vertex(at, {across * std::cos(a), y, -across * std::sin(a)});
      }
    }
    for (int ring = 0; ring + 1 < kRings; ++ring) {
      const int top = first + ring * kAround;
      const int below = top + kAround;
      for (int i = 0; i < kAround; ++i) {
        const int next = (i + 1) % kAround;
        Quad(top + i, below + i, below + next, top + next);
      }
    }
  }

 private:
  LevelGeometry& out_;
};

float Largest(glm::vec3 v) {
  return std::max({v.x, v.y, v.z});
}

// Turns local y onto the capsule's axis.
glm::quat AxisTurn(physics::Axis axis) {
  switch (axis) {
    case physics::Axis::X:
      return glm::angleAxis(-std::numbers::pi_v<float> / 2, glm::vec3(0, 0, 1));
    case physics::Axis::Z:
      return glm::angleAxis(std::numbers::pi_v<float> / 2, glm::vec3(1, 0, 0));
    case physics::Axis::Y:
      break;
  }
  return glm::quat(1, 0, 0, 0);
}

void AddShape(Builder& builder, const physics::Collider& collider) {
  const physics::ShapeSpec spec = collider.Spec();
  const glm::vec3 scale = glm::abs(collider.GetTransform().LossyScale());
  Placement at = PlacementOf(collider, spec);
  switch (spec.kind) {
    case physics::ShapeKind::Box:
      builder.Box(at, glm::abs(spec.size) * scale * 0.5f);
      return;
    case physics::ShapeKind::Sphere:
      builder.Capsule(at, std::abs(spec.radius) * Largest(scale), 0.0f);
      return;
    case physics::ShapeKind::Capsule: {
      const int axis = static_cast<int>(spec.direction);
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float radius = std::abs(spec.radius) * across;
      const float length = std::abs(spec.height) * scale[axis];
      at.rotation = at.rotation * AxisTurn(spec.direction);
      builder.Capsule(at, radius, std::max(0.0f, length - 2.0f * radius));
      return;
    }
  }
}

bool IsLevelSurface(const physics::Collider& collider) {
  return collider.ActiveAndEnabled() && !collider.isTrigger && !collider.AttachedBody() &&
         !collider.Object().GetInParent<NavAgent>();
}

}  // namespace

std::pair<float, float> LevelGeometry::HeightRange() const {
  if (vertices.empty()) return {0.0f, 0.0f};
  std::pair<float, float> range{vertices[1], vertices[1]};
  for (size_t i = 1; i < vertices.size(); i += 3) {
    range.first = std::min(range.first, vertices[i]);
    range.second = std::max(range.second, vertices[i]);
  }
  return range;
}

LevelGeometry GatherLevelGeometry(const engine::World& world) {
  LevelGeometry geometry;
  Builder builder(geometry);
  for (const physics::Collider* collider : world.FindBehaviours<physics::Collider>()) {
    if (IsLevelSurface(*collider)) AddShape(builder, *collider);
  }
  return geometry;
}

}  // namespace nav
