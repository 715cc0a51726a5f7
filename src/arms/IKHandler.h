#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// The level's hand targets for the hero's IK: per hand, entry 0 the resting pose and entry 1 the
// moving pose.
class IKHandler : public engine::Behaviour {
 public:
  std::vector<engine::ObjectRef> RightIks;
  std::vector<engine::ObjectRef> LeftIks;

  // The level's holder, from its first frame on.
  static engine::Ref<IKHandler> Static;

  void OnFirstFrame() override;

  ENGINE_DESCRIBE(IKHandler) {
    ENGINE_FIELD(RightIks);
    ENGINE_FIELD(LeftIks);
  }
};

}  // namespace game
