#pragma once

// A world with the camera, hero, graphics, physics and UI behaviours registered, a physics
// world, the engine input fed once a frame as the app does, and a main camera at (0, 0, -10)
// looking at the origin.

#include <cmath>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/kits/Kits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"

namespace game {

class TouchTest : public engine::WorldTest {
 protected:
  TouchTest() {
    engine::AddRegisteredTypes(registry);
    kits::AddKits(world, kits::Physics::None);
    world.Provide(&input);
    world.AddSystem(engine::World::Phase::FrameBegin, [this] { input.BeginFrame(); });
    mainCamera = &world.CreateObject("MainCamera").Add<graphics::Camera>();
    mainCamera->main = true;
    mainCamera->GetTransform().SetPosition({0, 0, -10});
  }

  static constexpr glm::vec2 kCentre = graphics::Screen::kDesignSize * 0.5f;
  static constexpr glm::vec2 kCorner{10.0f, 10.0f};

  // The turn of an object turned only about y, in degrees, in -180..180.
  static float Yaw(const engine::SceneObject& object) {
    const glm::quat q = object.GetTransform().Rotation();
    return std::remainder(glm::degrees(2.0f * std::atan2(q.y, q.w)), 360.0f);
  }

  int TweensOn(const engine::SceneObject& object) { return tween::Tweens::Of(world).Count(object); }

  input::Input input;
  physics::PhysicsWorld& physics = physics::PhysicsWorld::Add(world);
  graphics::Camera* mainCamera = nullptr;
};

}  // namespace game
