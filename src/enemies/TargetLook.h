#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace engine {
class SceneObject;
}

namespace game {

// The aim shared by the turrets and the boats' gun mounts. Without a target it looks every frame
// for the nearest active object of each tag in `TargetTag` within `Distance` (a later tag with
// any object in reach replacing an earlier tag's choice); with one it turns smoothly towards it
// and gives it up 3 s of scaled game time after choosing it, to look again. A destroyed target is
// given up at once; one that only becomes inactive is kept until its time runs out.
class TargetLook : public engine::Behaviour {
 public:
  static constexpr float kTurnRate = 3.0f;  // share of the remaining turn per second
  static constexpr float kMemory = 3.0f;    // s a target is kept

  std::vector<std::string> TargetTag{"Enemy"};  // searched in list order
  float Distance = 1000.0f;                     // units; an object exactly this far is not seen
  engine::ObjectRef target;
  float timeAIattack = 0.0f;  // s of scaled game time when `target` was chosen

  void OnFrame() override;

  ENGINE_DESCRIBE(TargetLook) {
    ENGINE_FIELD(TargetTag);
    ENGINE_FIELD(Distance).NotNegative();
    ENGINE_FIELD(target);
    ENGINE_FIELD(timeAIattack);
  }

 protected:
  // After the turn of each frame with a target, before the target may be given up.
  virtual void WhileTracking(const engine::SceneObject& /*tracked*/) {}

 private:
  void FindTarget();
  void TurnTowards(const engine::SceneObject& tracked);
  void ForgetWhenDue();
  float Now() const;
};

}  // namespace game
