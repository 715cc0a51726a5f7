#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace input {
class Input;
}

namespace game {

// Lets the player spin a displayed model by dragging on it, with inertia after the release.
// While the model is handled its own spin (`GunRotation`) and its tweens are paused; they come
// back 10 s after the last release.
//
// The pointer counts as on the object when the ray from the main camera through the pointer
// first meets a collider of the object.
class TouchControl : public engine::Behaviour {
 public:
  float rotationSpeed = 2.0f;  // degrees of turn per unit of speed, per frame
  float lerpSpeed = 1.0f;      // how fast the spin dies down after release, per second
  glm::vec3 theSpeed{0.0f};    // current spin; only x turns the model
  glm::vec3 avgSpeed{0.0f};    // smoothed drag speed, handed to theSpeed on release
  bool isDragging = false;

  void OnFrame() override;
  // Brings back the model's spin and its paused tweens; the delayed call after a release.
  void EnableScript();

  ENGINE_DESCRIBE(TouchControl) {
    ENGINE_FIELD(rotationSpeed);
    ENGINE_FIELD(lerpSpeed).NotNegative();
    ENGINE_FIELD(theSpeed);
    ENGINE_FIELD(avgSpeed);
    ENGINE_FIELD(isDragging);
    ENGINE_METHOD(EnableScript);
  }

 private:
  void ReadPointer(const input::Input& input);
  void Pressed();
  void Released();
  void Spin(const input::Input* input);

  bool pressed_ = false;  // the pointer went down on the object and is not yet up
};

}  // namespace game
