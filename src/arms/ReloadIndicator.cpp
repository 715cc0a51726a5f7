/*
 * Shows a launcher's reload progress on the level's one shared indicator image.
 */
#include "arms/ReloadIndicator.h"

#include "arms/ReloadingMissile.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/weapons/Launcher.h"

namespace game {

void ReloadIndicator::ShowReload(weapons::Launcher& launcher, float fill) {
  if (launcher.Object().Layer() != kIndicatorLayer) return;
  // Only past the layer test must a ReloadingMissile exist with its `filling` assigned; other
  // launchers never touch it.
  ui::Image* image = ReloadingMissile::Static->filling->Get<ui::Image>();
  if (image) {
    image->SetFillAmount(fill);
  } else if (!reportedMissingImage_) {
    // Reported once: the reload goes on without its indicator.
    reportedMissingImage_ = true;
    launcher.GetWorld().LogError(
        "the reload indicator has no image: ReloadingMissile's 'filling' must carry an Image");
  }
}

}  // namespace game
