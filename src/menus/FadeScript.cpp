#include "menus/FadeScript.h"

namespace game {

engine::Ref<FadeScript> FadeScript::Static;

void FadeScript::OnCreate() {
  Static = this;
}

}  // namespace game
