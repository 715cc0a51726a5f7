#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// A trigger that gives the hero `health` once, with no upper limit, while the hero's ground
// receiver is below 350 (in every mode); a hero at 350 or more leaves it for later. The pickup's
// object goes with it. A hero without a ground receiver (the flying hero) takes nothing.
class HealthPickup : public engine::Behaviour {
 public:
  static constexpr float kTakenBelow = 350.0f;

  float health = 10.0f;

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::SceneObject& other) override;

  ENGINE_DESCRIBE(HealthPickup) { ENGINE_FIELD(health).NotNegative(); }

 private:
  engine::Ref<audio::AudioSource> _audio;  // the scene's "HealthPickupSound"
  bool once = false;                       // taken
};

}  // namespace game
