/*
 * Starts the shared GlowBlink cycle on the first frame, not at each enabling.
 */
#include "effects/EmissionSM.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(EmissionSM);

void EmissionSM::OnFirstFrame() {
  FindSkinAndGlow("EmissionSM", "skinned mesh renderer");
}

}  // namespace game
