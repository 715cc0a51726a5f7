#pragma once

namespace weapons {

class Launcher;

// Where a game shows the reload of its launchers (a filling image, say). A world that provides
// one (World::Provide<ReloadDisplay>) hears of every launcher's reload each frame.
class ReloadDisplay {
 public:
  virtual ~ReloadDisplay() = default;
  // `fill` grows from 0 to 1 over the reload; exactly 1 is sent once when it ends.
  virtual void ShowReload(Launcher& launcher, float fill) = 0;
};

}  // namespace weapons
