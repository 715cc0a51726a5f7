/*
 * Makes at most one clone a frame, when the shared spawn rule allows it, and counts it into the
 * session's total. The template index is drawn ahead, on the first frame and after each clone, so
 * Spawn works with the index left by the previous draw.
 */
#include "enemies/JetSpawner.h"

#include "core/GameManager.h"
#include "enemies/Spawning.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(JetSpawner);

void JetSpawner::OnFirstFrame() {
  indexSpawn = DrawIndex(GetWorld(), Objectman.size());
  timetemp = SpawnClock(GetWorld());
}

void JetSpawner::OnFrame() {
  if (!Enabled) return;
  if (SpawnDue(GetWorld(), Tag, enemyCount, timetemp, timeSpawn)) Spawn();
  // Equality, once: a spawner switched on again after its stop keeps going.
  if (GameManager::Instance().jetCounter == TotalEnemy && !once) {
    once = true;
    Enabled = false;
  }
}

void JetSpawner::Spawn() {
  timetemp = SpawnClock(GetWorld());
  engine::Random& rng = GetWorld().Rng();
  // The upper end is left out, so a radius of 10 gives whole offsets from -10 to 9.
  const int dx = rng.Range(-radius, radius);
  const int dz = rng.Range(-radius, radius);
  const glm::vec3 offset{static_cast<float>(dx), kHeight, static_cast<float>(dz)};
  if (!SpawnTagged(GetWorld(), Objectman, indexSpawn, GetTransform().Position() + offset, Tag)) {
    GetWorld().LogError(
        SpawnerStopLine("JetSpawner", Object(), "Objectman", "template", indexSpawn));
    Enabled = false;
    return;
  }
  indexSpawn = DrawIndex(GetWorld(), Objectman.size());
  // Counted only after a clone exists; the failure path returns before this.
  ++GameManager::Instance().jetCounter;
}

}  // namespace game
