#include "app/GameTypes.h"

#include "ads/AdsTypes.h"
#include "camera/CameraTypes.h"
#include "core/CoreTypes.h"
#include "effects/EffectsTypes.h"
#include "hero/GunRotationTypes.h"
#include "hero/HeroTypes.h"
#include "menus/MenusTypes.h"
#include "platform/engine/RegisteredTypes.h"

namespace app {

void RegisterGameTypes(engine::TypeRegistry& registry) {
  engine::AddRegisteredTypes(registry);
  game::RegisterCoreTypes(registry);
  game::RegisterAdsTypes(registry);
  game::RegisterMenusTypes(registry);
  game::RegisterEffectsTypes(registry);
  game::RegisterGunRotationTypes(registry);
  game::RegisterHeroTypes(registry);
  game::RegisterCameraTypes(registry);
}

}  // namespace app
