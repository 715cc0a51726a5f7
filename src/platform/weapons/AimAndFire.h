#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace weapons {

class Launcher;

// An enemy's trigger finger. While enabled it turns its object (about the vertical only) towards
// the nearest active object carrying one of `TargetTag` within `Distance`, points its launchers
// on other objects straight at it, and fires them all while the target lies within `FireAngle`
// of its forward. While disabled it neither turns nor fires.
class AimAndFire : public engine::Behaviour {
 public:
  std::vector<std::string> TargetTag{"Player"};
  float Distance = 100.0f;  // units
  float TurnSpeed = 3.0f;   // share of the remaining turn made per second
  float FireAngle = 15.0f;  // degrees
  engine::ObjectRef Target;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisabled() override { Target = {}; }

  ENGINE_DESCRIBE(AimAndFire) {
    ENGINE_FIELD(TargetTag);
    ENGINE_FIELD(Distance).NotNegative();
    ENGINE_FIELD(TurnSpeed).NotNegative();
    ENGINE_FIELD(FireAngle).Within(0.0, 180.0);
    ENGINE_FIELD(Target);
  }

 private:
  bool KeepsTarget() const;
  void FindTarget();

  std::vector<engine::Ref<Launcher>> launchers_;
};

}  // namespace weapons
