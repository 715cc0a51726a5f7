/*
 * Publishes the reload indicator's holder through a static reference when its object is created.
 */
#include "arms/ReloadingMissile.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(ReloadingMissile);

engine::Ref<ReloadingMissile> ReloadingMissile::Static;

void ReloadingMissile::OnCreate() {
  Static = engine::Ref<ReloadingMissile>(this);
}

}  // namespace game
