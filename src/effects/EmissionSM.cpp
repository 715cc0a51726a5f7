#include "effects/EmissionSM.h"

namespace game {

void EmissionSM::OnFirstFrame() {
  FindSkinAndGlow("EmissionSM", "skinned mesh renderer");
}

}  // namespace game
