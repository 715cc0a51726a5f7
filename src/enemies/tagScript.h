#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace game {

// Grows the nine markers "tag1" to "tag9" of land level 1 into view and shrinks them again, once
// a run, when the session's `tag` flag is up. Nothing in the game raises that flag yet, so the
// behaviour waits.
class tagScript : public engine::Behaviour {
 public:
  static constexpr int kMarkers = 9;

  void OnFrame() override;
  // The tween kit calls it when a marker has grown.
  void ScaleZero();

  ENGINE_DESCRIBE(tagScript) { ENGINE_METHOD(ScaleZero); }

 private:
  static bool OnLandLevelOne();
  // Each marker found, in order; a missing one is an error line and is left out.
  template <class Tween>
  void ForEachMarker(const Tween& tween);
};

}  // namespace game
