#pragma once

// A world of boxes to walk on and around, stepped at 60 frames a second, with agents standing
// one unit above the floor (as an upright figure's centre does).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"

namespace nav {

class NavTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kLift = 1.0f;

  NavTest() {
    engine::AddRegisteredTypes(registry);
    NavMesh::Add(world);
    world.SetErrorSink([this](std::string_view line) { errors.emplace_back(line); });
  }
  void TearDown() override {
    for (const std::string& line : errors) ADD_FAILURE() << "unexpected error line: " << line;
  }

  // A solid box whose base sits at `base`.
  engine::SceneObject& Block(std::string name, glm::vec3 base, glm::vec3 size) {
    engine::SceneObject& o = world.CreateObject(std::move(name));
    o.GetTransform().SetPosition(base + glm::vec3(0.0f, size.y * 0.5f, 0.0f));
    o.Add<physics::BoxCollider>().size = size;
    return o;
  }
  // A square floor whose top is at y = 0.
  engine::SceneObject& Floor(float size = 40.0f) {
    return Block("Floor", {0.0f, -0.2f, 0.0f}, {size, 0.2f, size});
  }
  NavAgent& Agent(std::string name, glm::vec3 at) {
    engine::SceneObject& o = world.CreateObject(std::move(name));
    o.GetTransform().SetPosition(at);
    return o.Add<NavAgent>();
  }
  static glm::vec3 At(const NavAgent& agent) { return agent.GetTransform().Position(); }
  static float Planar(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  void RunSeconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
  // Runs frames until `done` holds, at most `seconds`; `each` sees every frame after it ran.
  bool RunUntil(const std::function<bool()>& done, float seconds,
                const std::function<void()>& each = {}) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      world.Step(kFrame);
      if (each) each();
      if (done()) return true;
    }
    return false;
  }
  std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }

  engine::TypeRegistry registry;
  std::vector<std::string> errors;
  engine::World world{registry, 11};
};

}  // namespace nav
