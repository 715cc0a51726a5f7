/*
 * Sets up a world with physics for tests and records which objects touch. Box and Ball create
 * shapes that carry a ContactLog, AddBody turns one into a moving body, Steps advances time, and
 * TakeContacts hands over what was noted since the last call. The log reaches its list through the
 * world's services, so the fixture provides that list before any object is made.
 */
#pragma once

// A world with a physics world, stepped in whole physics steps, and a behaviour that notes the
// enter hooks it receives.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace physics {

// Writes "<object> trigger <other>" and "<object> collision <other>" to the world's list.
class ContactLog : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::SceneObject& other) override { Note("trigger", other); }
  void OnCollisionEnter(engine::SceneObject& other) override { Note("collision", other); }

 private:
  void Note(std::string_view kind, const engine::SceneObject& other) {
    // Lines stand in the order the hooks arrive, with the receiving object first, as in "A trigger
    // B".
    GetWorld().Service<std::vector<std::string>>()->push_back(
        Object().Name() + " " + std::string(kind) + " " + other.Name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    engine::AddRegisteredTypes(registry);
    registry.Add<ContactLog>("ContactLog");
    world.Provide(&contacts);
    world.SetErrorSink([this](std::string_view line) { errors.emplace_back(line); });
  }
  void TearDown() override {
    for (const std::string& line : errors) ADD_FAILURE() << "unexpected error line: " << line;
  }

  // One frame holding exactly `n` physics steps.
  void Steps(int n = 1) {
    // Every frame lasts exactly one fixed step, so no part of a step is carried over into the next
    // frame.
    for (int i = 0; i < n; ++i) world.Step(engine::Clock::kFixedDelta);
  }

  engine::SceneObject& Box(std::string name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                           bool trigger = false) {
    engine::SceneObject& o = world.CreateObject(std::move(name));
    o.GetTransform().SetPosition(position);
    auto& box = o.Add<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    // Each shape has its own log, so a contact reported to both sides gives two lines.
    o.Add<ContactLog>();
    return o;
  }
  engine::SceneObject& Ball(std::string name, glm::vec3 position, float radius = 0.5f) {
    engine::SceneObject& o = world.CreateObject(std::move(name));
    o.GetTransform().SetPosition(position);
    o.Add<SphereCollider>().radius = radius;
    o.Add<ContactLog>();
    return o;
  }
  static Body& AddBody(engine::SceneObject& o, bool gravity = true) {
    auto& body = o.Add<Body>();
    body.useGravity = gravity;
    return body;
  }
  // Empties the list but leaves it in place, so the pointer the world was given stays good.
  std::vector<std::string> TakeContacts() { return std::exchange(contacts, {}); }

  engine::TypeRegistry registry;
  // Declared above the world, so both lists outlive it.
  std::vector<std::string> contacts;
  std::vector<std::string> errors;
  engine::World world{registry, 7};
  // Needs the finished world, so it must stay below it.
  PhysicsWorld& physics = PhysicsWorld::Add(world);
};

}  // namespace physics
