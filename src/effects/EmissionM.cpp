/*
 * Starts the shared GlowBlink cycle at each enabling, not just once.
 */
#include "effects/EmissionM.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(EmissionM);

void EmissionM::OnEnabled() {
  FindSkinAndGlow("EmissionM", "mesh renderer");
}

}  // namespace game
