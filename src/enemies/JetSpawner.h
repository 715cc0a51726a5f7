#pragma once

#include <string>
#include <vector>

#include "enemies/Spawning.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// Sends enemy jets into an air level, high above itself, one at a time, while fewer than
// `enemyCount` objects carrying `Tag` are alive. Every jet spawner of the level counts into the
// session's jetCounter; this one stops once, when that reaches `TotalEnemy`. The level's flight
// start switches on the spawner of the current level.
class JetSpawner : public engine::Behaviour {
 public:
  // Clones appear this high above the spawner.
  static constexpr float kHeight = 150.0f;

  bool Enabled = true;                         // while clear, nothing happens
  std::vector<engine::TemplateRef> Objectman;  // aircraft templates, one drawn per spawn
  float timeSpawn = 3.0f;                      // s of scaled time, least gap between spawns
  int enemyCount = 10;                         // limit of live tagged objects
  int TotalEnemy = 10;                         // jetCounter at which the spawner stops
  int radius = 10;                             // world units, half-width of the square of clones
  std::string Tag = "Enemy";                   // counted, and given to every clone
  float timetemp = 0.0f;                       // s, scaled time of the last spawn
  int indexSpawn = 0;                          // into Objectman, the next template
  bool once = false;                           // the spawner has stopped itself

  void OnFirstFrame() override;
  void OnFrame() override;

  ENGINE_DESCRIBE(JetSpawner) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(Objectman);
    ENGINE_FIELD(timeSpawn).Positive();
    ENGINE_FIELD(enemyCount).Within(0, kMaxEnemyCount);
    ENGINE_FIELD(TotalEnemy).Within(0, kMaxEnemyCount);
    ENGINE_FIELD(radius).Within(0, engine::kWorldExtent);
    ENGINE_FIELD(Tag);
    ENGINE_FIELD(timetemp);
    ENGINE_FIELD(indexSpawn);
    ENGINE_FIELD(once);
  }

 private:
  void Spawn();
};

}  // namespace game
