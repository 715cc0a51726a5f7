#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/MeshRenderer.h"
#include "render/MaterialLook.h"

namespace engine {
class World;
}

namespace render {

// One primitive to draw with one of its renderer's materials (a renderer with two materials
// draws its shape twice, the second over the first).
struct MeshDraw {
  graphics::Shape shape = graphics::Shape::Box;
  glm::mat4 model{1.0f};  // object to world, with the object's scale
  MaterialLook look;
  float distance = 0.0f;  // from the eye to the object's origin, m
};

// Every enabled mesh renderer on an active object, in the order they are drawn: by render queue,
// lowest first; within a queue opaque draws near to far (the depth test then skips hidden
// pixels early) and transparent ones far to near (so each blends over what lies behind it).
std::vector<MeshDraw> CollectMeshDraws(const engine::World& world, glm::vec3 eye);

}  // namespace render
