#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// The holder of the level's reload indicator: `filling` carries the fillable image that the
// layer-30 launcher fills while it reloads (see ReloadIndicator).
class ReloadingMissile : public engine::Behaviour {
 public:
  engine::ObjectRef filling;

  // Set when the holder's object is created; the last one created wins.
  static engine::Ref<ReloadingMissile> Static;

  void OnCreate() override;

  ENGINE_DESCRIBE(ReloadingMissile) { ENGINE_FIELD(filling); }
};

}  // namespace game
