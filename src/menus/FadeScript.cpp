/*
 * Publishes each newly created fade through Static, in place of the one before.
 */
#include "menus/FadeScript.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(FadeScript);

engine::Ref<FadeScript> FadeScript::Static;

void FadeScript::OnCreate() {
  Static = this;
}

}  // namespace game
