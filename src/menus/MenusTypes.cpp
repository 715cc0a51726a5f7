/*
 * Binds the names used by scene files to the fade and scene-switch types, then hands over to
 * RegisterMenuScreenTypes for the rest.
 */
#include "menus/MenusTypes.h"

#include "menus/FadeScript.h"
#include "menus/MenuScreenTypes.h"
#include "menus/SwitchFadeScript.h"
#include "menus/SwitchScene.h"

namespace game {

namespace {

// T may be either fade type, since both take these members from ScreenFade.
template <class T>
void AddFade(engine::TypeRegistry& registry, std::string name) {
  registry.Add<T>(std::move(name))
      .Field("fadeImg", &T::fadeImg, "CanvasGroup")
      .Method("FadeOut", &T::FadeOut)
      .Method("FadeIn", &T::FadeIn);
}

}  // namespace

void RegisterMenusTypes(engine::TypeRegistry& registry) {
  AddFade<FadeScript>(registry, "FadeScript");
  AddFade<SwitchFadeScript>(registry, "SwitchFadeScript");
  registry.Add<SwitchScene>("SwitchScene").Method("ChangeScene", &SwitchScene::ChangeScene);
  RegisterMenuScreenTypes(registry);
}

}  // namespace game
