#include "app/GameTypes.h"

#include "camera/CameraTypes.h"
#include "core/CoreTypes.h"
#include "effects/EffectsTypes.h"
#include "hero/GunRotationTypes.h"
#include "menus/MenusTypes.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/ui/UiTypes.h"

namespace app {

void RegisterGameTypes(engine::TypeRegistry& registry) {
  graphics::RegisterGraphicsTypes(registry);
  ui::RegisterUiTypes(registry);
  game::RegisterCoreTypes(registry);
  game::RegisterMenusTypes(registry);
  game::RegisterEffectsTypes(registry);
  game::RegisterGunRotationTypes(registry);
  game::RegisterCameraTypes(registry);
}

}  // namespace app
