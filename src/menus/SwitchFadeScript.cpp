/*
 * Each instance created replaces the one in Static, the shared access point.
 */
#include "menus/SwitchFadeScript.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(SwitchFadeScript);

engine::Ref<SwitchFadeScript> SwitchFadeScript::Static;

void SwitchFadeScript::OnCreate() {
  Static = this;
}

}  // namespace game
