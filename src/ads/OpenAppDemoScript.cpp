/*
 * Delegates loading and showing to the world's app-open ad module, looked up at each call; no
 * state is kept here.
 */
#include "ads/OpenAppDemoScript.h"

#include "ads/AppOpenAdModule.h"
#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(OpenAppDemoScript);

void OpenAppDemoScript::OnFirstFrame() {
  AppOpenAdModule::Get(GetWorld()).LoadAd();
}

void OpenAppDemoScript::ShowOpenAppAd() {
  AppOpenAdModule::Get(GetWorld()).ShowAdIfAvailable();
}

}  // namespace game
