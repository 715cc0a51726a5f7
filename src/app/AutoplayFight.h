#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/Random.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace game {
class WaterCollision;
}

namespace app {

// What the bot's thumbs hold in a frame, in the on-screen joystick kit's names: the stick
// ("Horizontal", "Vertical"), a drag of the view, sideways ("Mouse X") and up ("Mouse Y"), and the
// round buttons.
struct Thumbs {
  glm::vec2 stick{0.0f};
  float look = 0.0f;
  float lookUp = 0.0f;
  std::vector<std::string> held;
};

// The bot's play in a running level, as a player's thumbs would do it, from what the screen
// shows: the hero's place and health, the enemies' places, the pickups and the water. It steers
// towards the nearest enemy, turns to aim at it and holds fire while it is in sight and reach,
// presses fly while the fly prompt shows, rides the motorbike to far targets on land, and heads
// for a health pickup when the hero is low.
// It never steps into the water, and stops short of the enemy at a distance of its own.
class AutoplayFight {
 public:
  // `random` gives the bot its own ways (the distance it keeps); the same seed, the same play.
  explicit AutoplayFight(engine::Random& random) : random_(random) {}

  // A new level scene: the last one's target and the hero's full health no longer count.
  void Reset();
  Thumbs Step(engine::World& world);

 private:
  struct Goal {
    glm::vec3 position{0.0f};
    float keepAway = 0.0f;  // stop this close
    bool enemy = false;     // fire at it
  };

  using Waters = std::vector<engine::Ref<game::WaterCollision>>;

  float HealthShare(const engine::SceneObject& hero);
  engine::SceneObject* PickTarget(engine::World& world, glm::vec3 hero);
  const engine::SceneObject* ReachablePickup(engine::World& world, glm::vec3 hero) const;
  Thumbs Steer(const engine::SceneObject& hero, const Goal& goal) const;
  // Whether to press SWITCH this frame, for a target `distance` away.
  bool SwitchesCharacter(const engine::SceneObject& hero, float distance);
  // The scene's water, gathered once a scene load rather than searched for every look ahead.
  void KnowWaters(const engine::World& world);

  engine::Random& random_;
  engine::ObjectRef target_;
  float keepAway_ = 0.0f;
  float fullHealth_ = 0.0f;
  bool flyPressed_ = false;
  bool switchPressed_ = false;
  Waters waters_;
  uint64_t watersOfLoad_ = 0;
  bool watersKnown_ = false;
};

}  // namespace app
