#pragma once

// A world with the game's types registered and a fresh session, templates to clone, and the
// clones read back by the tag the spawners give them.

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/GameManager.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldFixture.h"
#include "platform/kits/Kits.h"

namespace game {

class SpawnerTest : public engine::WorldTest {
 protected:
  // Clones carry this tag in the tests that count them apart from the default "Enemy".
  static constexpr const char* kCloneTag = "Clone";

  SpawnerTest() {
    engine::AddRegisteredTypes(registry);
    kits::AddKits(world, kits::Physics::None);
    GameManager::ResetInstanceForTests();
  }
  ~SpawnerTest() override { GameManager::ResetInstanceForTests(); }

  // A template with a tag and a pose of its own, which a clone must not keep.
  engine::TemplateRef Template(const std::string& name) {
    engine::SceneObject& original = world.CreateTemplate(name);
    original.SetTag("Template");
    original.GetTransform().SetLocalPosition({100.0f, 100.0f, 100.0f});
    original.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 30.0f});
    return engine::TemplateRef(&original);
  }

  // An active object carrying `tag`, as the scene places enemies.
  engine::SceneObject& Placed(const std::string& tag, bool active = true) {
    engine::SceneObject& object = world.CreateObject("Placed " + tag);
    object.SetTag(tag);
    object.SetActive(active);
    return object;
  }

  std::vector<engine::SceneObject*> Clones(const std::string& tag = kCloneTag) const {
    return world.FindAllWithTag(tag);
  }

  // Destroys every clone at the end of the frame, so the limit of live objects never holds a
  // spawner back.
  void ClearClones() {
    for (engine::SceneObject* clone : Clones()) world.Destroy(*clone);
  }

  // Frames of an exact length, so a spawn gap can fall exactly on a frame.
  void Steps(int n, float delta) {
    for (int i = 0; i < n; ++i) world.Step(delta);
  }

  // The type is known to scene files by its name, with exactly these fields.
  void ExpectSceneFields(const char* name, const std::vector<std::string>& fields) const {
    const engine::TypeInfo* type = registry.Find(name);
    ASSERT_NE(type, nullptr) << name;
    std::vector<std::string> names;
    for (const engine::FieldInfo& field : type->fields) names.push_back(field.name);
    EXPECT_EQ(names, fields) << name;
  }

  static bool IsIdentity(const glm::quat& q) { return std::abs(std::abs(q.w) - 1.0f) < 1e-6f; }
};

}  // namespace game
