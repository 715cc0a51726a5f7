#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// A trigger volume that the level scenes carry without effect: whatever enters it, nothing
// happens, and `next` is never used.
class CollisionScript : public engine::Behaviour {
 public:
  engine::ObjectRef next;

  void OnFirstFrame() override;

  ENGINE_DESCRIBE(CollisionScript) { ENGINE_FIELD(next); }

 private:
  bool onetime = false;
  bool once = false;
};

}  // namespace game
