#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

// The water of a level: the hero's first entry lays the overlay over the screen, hides the ground
// weapon HUD and fails the level at once; later entries, and any entry once the win is declared,
// do nothing.
class WaterCollision : public engine::Behaviour {
 public:
  void OnFirstFrame() override;
  void OnTriggerEnter(engine::SceneObject& other) override;

 private:
  bool once = false;  // the entry has been handled
};

}  // namespace game
