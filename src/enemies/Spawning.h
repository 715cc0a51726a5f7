#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/ObjectRef.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace game {

// The rules both enemy spawners keep: a clone only while fewer than `limit` active objects carry
// the tag and more than `timeSpawn` seconds of scaled time have passed since the last one.

// The most a spawner's counts (enemyCount, TotalEnemy) may be: far more than a level holds, few
// enough that the level still runs.
inline constexpr int kMaxEnemyCount = 1000;

// Scaled game time as the spawners keep it.
float SpawnClock(const engine::World& world);

// An index drawn uniformly from 0 to `size` - 1; 0 for an empty list.
int DrawIndex(engine::World& world, size_t size);

bool SpawnDue(const engine::World& world, std::string_view tag, int limit, float timetemp,
              float timeSpawn);

// A copy of the template at `index`, at `position` with no rotation and no parent, carrying `tag`;
// nullptr when the list has no live template there.
engine::SceneObject* SpawnTagged(engine::World& world,
                                 const std::vector<engine::TemplateRef>& templates, int index,
                                 glm::vec3 position, std::string_view tag);

// The error line of a spawner that stops because its scene data lacks something, e.g.
// "JetSpawner on 'Level1': 'Objectman' has no template at 0; the spawner stops".
std::string SpawnerStopLine(std::string_view type, const engine::SceneObject& spawner,
                            std::string_view field, std::string_view what, int index);

}  // namespace game
