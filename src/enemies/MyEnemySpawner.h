#pragma once

#include <string>
#include <vector>

#include "enemies/Spawning.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// Clones enemy templates at spawn points of the scene, one at a time, until it has made
// `enemyCount` of them, while fewer than `enemyCount` objects carrying `Tag` are alive.
class MyEnemySpawner : public engine::Behaviour {
 public:
  bool Enabled = true;                         // while clear, nothing happens; cleared at the end
  std::vector<engine::TemplateRef> Objectman;  // enemy templates, one drawn per spawn
  std::vector<engine::ObjectRef> positions;    // spawn points, one drawn per spawn
  float timeSpawn = 3.0f;                      // s of scaled time, least gap between spawns
  int enemyCount = 10;                         // limit of live tagged objects, and clones made
  std::string Tag = "Enemy";                   // counted, and given to every clone
  float timetemp = 0.0f;                       // s, scaled time of the last spawn
  int indexSpawn = 0;                          // into Objectman, the next template
  int indexPosition = 0;                       // into positions, the next spawn point
  int Count = 0;                               // clones made so far

  void OnFirstFrame() override;
  void OnFrame() override;

  ENGINE_DESCRIBE(MyEnemySpawner) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(Objectman);
    ENGINE_FIELD(positions);
    ENGINE_FIELD(timeSpawn).Positive();
    ENGINE_FIELD(enemyCount).Within(0, kMaxEnemyCount);
    ENGINE_FIELD(Tag);
    ENGINE_FIELD(timetemp);
    ENGINE_FIELD(indexSpawn);
    ENGINE_FIELD(indexPosition);
    ENGINE_FIELD(Count);
  }

 private:
  void DrawNext();
  void Spawn();
  // Bad scene data: says what is missing and stops, so the line is not repeated every frame.
  void StopFor(const char* field, const char* what, int index);
};

}  // namespace game
