#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace weapons {

// What is left for a moment where a fighter fell: a copy of how it looked and nothing of what it
// did, which topples over (or drops from the sky), sinks and fades, then goes. The fighter itself
// goes at once, as its death hook says.
class Wreck : public engine::Behaviour {
 public:
  static constexpr float kSeconds = 2.0f;  // from the death to the wreck's end
  static constexpr float kToppleSeconds = 0.5f;
  static constexpr float kSinkSpeed = 0.4f;  // m/s into the ground
  static constexpr float kGravity = 9.81f;   // m/s^2, for one that falls from the sky

  bool falls = false;  // a flyer: it drops instead of toppling where it stood

  void OnFrame() override;

  ENGINE_DESCRIBE(Wreck) { ENGINE_FIELD(falls); }

 private:
  float age_ = 0.0f;
};

// Leaves a wreck of `fallen`, its active shapes as they are drawn now, in its world pose.
void LeaveWreck(engine::World& world, const engine::SceneObject& fallen, bool falls);

}  // namespace weapons
