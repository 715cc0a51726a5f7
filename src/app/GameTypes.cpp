#include "app/GameTypes.h"

#include "ads/AdsTypes.h"
#include "camera/CameraTypes.h"
#include "core/CoreTypes.h"
#include "effects/EffectsTypes.h"
#include "hero/GunRotationTypes.h"
#include "hero/HeroTypes.h"
#include "menus/MenusTypes.h"
#include "platform/ads_sdk/AdsSdkTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/weapons/WeaponsTypes.h"

namespace app {

void RegisterGameTypes(engine::TypeRegistry& registry) {
  engine::AddRegisteredTypes(registry);
  weapons::RegisterWeaponsTypes(registry);
  audio::RegisterAudioTypes(registry);
  anim::RegisterAnimTypes(registry);
  ads_sdk::RegisterAdsSdkTypes(registry);
  game::RegisterCoreTypes(registry);
  game::RegisterAdsTypes(registry);
  game::RegisterMenusTypes(registry);
  game::RegisterEffectsTypes(registry);
  game::RegisterGunRotationTypes(registry);
  game::RegisterHeroTypes(registry);
  game::RegisterCameraTypes(registry);
}

}  // namespace app
