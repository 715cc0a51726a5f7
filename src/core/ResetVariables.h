#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// Placed in each level scene: puts the per-level session fields back to their start values when
// the scene's objects are created. The run-wide fields (mode, rate counter, play begun, the tag
// scaler's guard) are left as they are.
class ResetVariables : public engine::Behaviour {
 public:
  // The one of the level scene last made, so the front end can tell a level is in play without
  // searching the scene each frame.
  static engine::Ref<ResetVariables> Static;

  void OnCreate() override;
};

}  // namespace game
