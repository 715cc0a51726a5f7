#include "effects/EmissionM.h"

namespace game {

void EmissionM::OnEnabled() {
  FindSkinAndGlow("EmissionM", "mesh renderer");
}

}  // namespace game
