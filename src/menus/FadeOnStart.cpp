/*
 * Hands the opening reveal to whichever fade FadeScript::Static holds on the first frame.
 */
#include "menus/FadeOnStart.h"

#include "menus/FadeScript.h"
#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(FadeOnStart);

void FadeOnStart::OnFirstFrame() {
  if (FadeScript* fade = FadeScript::Static.Get()) fade->FadeOut();
}

}  // namespace game
