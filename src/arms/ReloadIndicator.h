#pragma once

#include "platform/weapons/ReloadDisplay.h"

namespace game {

// The game's addition to every launcher's reload: a launcher on engine layer 30 (the hero's
// missile launcher) shows its progress as the fill of the image on ReloadingMissile.Static's
// `filling`. Launchers on other layers reload the same way and leave the indicator alone.
class ReloadIndicator : public weapons::ReloadDisplay {
 public:
  static constexpr int kIndicatorLayer = 30;

  void ShowReload(weapons::Launcher& launcher, float fill) override;

 private:
  bool reportedMissingImage_ = false;
};

}  // namespace game
