/*
 * Publishes the most recently created ReloadingMissile through Static, replacing the previous one.
 */
#include "hero/ReloadingMissile.h"

namespace game {

engine::Ref<ReloadingMissile> ReloadingMissile::Static;

void ReloadingMissile::OnCreate() {
  Static = engine::Ref<ReloadingMissile>(this);
}

}  // namespace game
