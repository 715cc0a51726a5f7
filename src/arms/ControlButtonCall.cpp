/*
 * Turns a press on the on-screen joystick into the bound call.
 */
#include "arms/ControlButtonCall.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/input/Joystick.h"

namespace game {

ENGINE_REGISTER(ControlButtonCall);

void ControlButtonCall::OnEnabled() {
  enabledInFrame_ = GetWorld().Time().frame;
}

void ControlButtonCall::OnFrame() {
  // A press in the frame of enabling is skipped, not kept for the next frame.
  if (GetWorld().Time().frame == enabledInFrame_) return;
  const auto* kit = GetWorld().Service<input::Joystick>();
  if (kit && kit->ButtonWentDown(button)) GetWorld().Invoke(onPress);
}

}  // namespace game
