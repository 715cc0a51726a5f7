/*
 * Holds the timing, drawing and cloning that the spawners share, without keeping state: the caller
 * passes in its last spawn time and its drawn index. A null from SpawnTagged tells the caller to
 * stop, with SpawnerStopLine supplying the text to log.
 */
#include "enemies/Spawning.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace game {

float SpawnClock(const engine::World& world) {
  return static_cast<float>(world.Time().time);
}

int DrawIndex(engine::World& world, size_t size) {
  return world.Rng().Range(0, static_cast<int>(size));
}

bool SpawnDue(const engine::World& world, std::string_view tag, int limit, float timetemp,
              float timeSpawn) {
  // Both tests are strict: with a limit of 10, ten tagged objects block the spawn, and with
  // timetemp 5 and timeSpawn 3 the clock must be past 8.
  return world.CountWithTag(tag) < limit && SpawnClock(world) > timetemp + timeSpawn;
}

engine::SceneObject* SpawnTagged(engine::World& world,
                                 const std::vector<engine::TemplateRef>& templates, int index,
                                 glm::vec3 position, std::string_view tag) {
  // DrawIndex gives 0 for an empty list, so the index still has to be checked against the size
  // here.
  if (index < 0 || static_cast<size_t>(index) >= templates.size()) return nullptr;
  engine::SceneObject* original = templates[static_cast<size_t>(index)].Get();
  if (!original) return nullptr;
  engine::SceneObject* clone = world.CreateCopy(*original, position, glm::identity<glm::quat>());
  clone->SetTag(tag);
  return clone;
}

std::string SpawnerStopLine(std::string_view type, const engine::SceneObject& spawner,
                            std::string_view field, std::string_view what, int index) {
  std::string line(type);
  line.append(" on '").append(spawner.Name()).append("': '").append(field);
  line.append("' has no ").append(what).append(" at ").append(std::to_string(index));
  return line.append("; the spawner stops");
}

}  // namespace game
