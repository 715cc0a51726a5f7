/*
 * Draws a template and a spawn point ahead of time, clones when the shared spawn rule allows it,
 * and switches itself off once Count reaches enemyCount. If the drawn point or template is
 * missing, StopFor logs it and disables the spawner.
 */
#include "enemies/MyEnemySpawner.h"

#include <string>

#include "enemies/Spawning.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(MyEnemySpawner);

void MyEnemySpawner::OnFirstFrame() {
  DrawNext();
  timetemp = SpawnClock(GetWorld());
}

void MyEnemySpawner::OnFrame() {
  if (!Enabled) return;
  if (SpawnDue(GetWorld(), Tag, enemyCount, timetemp, timeSpawn)) Spawn();
  if (Count == enemyCount) Enabled = false;
}

void MyEnemySpawner::DrawNext() {
  indexSpawn = DrawIndex(GetWorld(), Objectman.size());
  indexPosition = DrawIndex(GetWorld(), positions.size());
}

void MyEnemySpawner::Spawn() {
  timetemp = SpawnClock(GetWorld());
  // An empty list leaves index 0, which fails 0 < 0 and gives null. A negative index turns into a
  // huge size_t in the cast and fails the same way.
  const engine::SceneObject* point = static_cast<size_t>(indexPosition) < positions.size()
                                         ? positions[indexPosition].Get()
                                         : nullptr;
  if (!point) return StopFor("positions", "spawn point", indexPosition);
  if (!SpawnTagged(GetWorld(), Objectman, indexSpawn, point->GetTransform().Position(), Tag)) {
    return StopFor("Objectman", "template", indexSpawn);
  }
  DrawNext();
  ++Count;
}

void MyEnemySpawner::StopFor(const char* field, const char* what, int index) {
  GetWorld().LogError(SpawnerStopLine("MyEnemySpawner", Object(), field, what, index));
  Enabled = false;
}

}  // namespace game
