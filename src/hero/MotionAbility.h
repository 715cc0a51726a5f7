#pragma once

#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

class HeroMotionManager;

// One way the hero moves (walking, flying, aiming), beside the HeroMotionManager on the hero's
// object. It joins the manager on its first frame; the manager runs FixedMove in the physics
// step while the ability is current, or while it overrides the others.
class MotionAbility : public engine::Behaviour {
 public:
  bool canSprint = true;  // whether the hero may sprint while this ability has a say

  void OnCreate() override;
  void OnFirstFrame() override;

  // The physics step of the ability, while it is the one that moves the hero.
  virtual void FixedMove() {}
  // Unique to each ability of the run: the manager keeps current, default and lock by code.
  int AbilityCode() const { return abilityCode_; }

  ENGINE_DESCRIBE(MotionAbility) { ENGINE_FIELD(canSprint); }

 protected:
  // Nullptr (with an error line when the ability was created) when the object carries none.
  HeroMotionManager* Manager() const;
  // Whether the button went down this frame on the device the session plays with: the on-screen
  // joystick kit on touch devices, the engine's input otherwise.
  bool ButtonWentDown(std::string_view button) const;
  // The default ability makes itself the manager's default when it joins.
  virtual bool IsDefault() const { return false; }

 private:
  engine::Ref<HeroMotionManager> manager_;
  int abilityCode_ = 0;
};

}  // namespace game
