#include "ads/OpenAppDemoScript.h"

#include "ads/AppOpenAdModule.h"

namespace game {

void OpenAppDemoScript::OnFirstFrame() {
  AppOpenAdModule::Get(GetWorld()).LoadAd();
}

void OpenAppDemoScript::ShowOpenAppAd() {
  AppOpenAdModule::Get(GetWorld()).ShowAdIfAvailable();
}

}  // namespace game
