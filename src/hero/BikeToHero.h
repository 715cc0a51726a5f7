#pragma once

#include "hero/Transformation.h"

namespace game {

// The motorbike turns back into the hero: the parts start gliding at once over kMoveTime, every
// part of both lists vanishes at kPartsGone while they go on unseen, and play resumes at
// kHandOver, which stops the moves before they arrive.
class BikeToHero final : public Transformation {
 public:
  static constexpr float kMoveTime = 3.7f;
  static constexpr float kPartsGone = 1.3f;
  static constexpr float kHandOver = 3.0f;

  void OnDisabled() override;
  void FirstObjectSetup() override;
  // Every object of `newParts`, then every object of `oldParts`, shown or hidden.
  void EnableObjects();
  void DisableObjects();

  ENGINE_DESCRIBE(BikeToHero) {
    ENGINE_BASE(Transformation);
    ENGINE_METHOD(EnableObjects);
    ENGINE_METHOD(DisableObjects);
  }

 private:
  void SetPartsActive(bool active);
};

}  // namespace game
