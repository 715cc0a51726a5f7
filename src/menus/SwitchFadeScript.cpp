#include "menus/SwitchFadeScript.h"

namespace game {

engine::Ref<SwitchFadeScript> SwitchFadeScript::Static;

void SwitchFadeScript::OnCreate() {
  Static = this;
}

}  // namespace game
