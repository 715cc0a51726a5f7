#include "app/ControlsShown.h"

#include "core/ResetVariables.h"
#include "level/GamePlayScript.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"

namespace app {

bool OnScreenControlsShown(const engine::World& world) {
  if (world.FindBehaviour<game::ResetVariables>() == nullptr) return false;
  if (world.Time().timeScale == 0.0f) return false;
  const game::GamePlayScript* screen = game::GamePlayScript::Static.Get();
  const engine::SceneObject* controls = screen ? screen->controllsCanvas.Get() : nullptr;
  if (!controls) return true;
  const ui::Canvas* canvas = controls->Get<ui::Canvas>();
  return controls->ActiveInHierarchy() && (!canvas || canvas->Enabled());
}

}  // namespace app
