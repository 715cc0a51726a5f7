#pragma once

#include "hero/Transformation.h"

namespace game {

// The hero turns into the motorbike: the parts hold still for kMoveDelay, glide into place over
// kMoveTime, and play resumes at kHandOver.
class HeroToBike final : public Transformation {
 public:
  static constexpr float kMoveDelay = 1.8f;
  static constexpr float kMoveTime = 1.0f;
  static constexpr float kHandOver = 4.5f;

  void FirstObjectSetup() override;
};

}  // namespace game
