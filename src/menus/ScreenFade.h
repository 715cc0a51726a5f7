#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

// Fades a full-screen panel (a canvas group over the whole screen, with an image on its object)
// in or out over a fixed time of scaled game time. The common part of `FadeScript` and
// `SwitchFadeScript`, which differ only in that time.
class ScreenFade : public engine::Behaviour {
 public:
  engine::Ref<ui::CanvasGroup> fadeImg;

  // Reveal: shows the panel's image, makes the panel opaque and fades it to transparent. Leaves
  // the panel's blocking alone; the fade's end releases it. Never activates the panel's object.
  void FadeOut();
  // Cover: the panel blocks touches at once and fades from transparent to opaque; its end
  // releases the touches again.
  void FadeIn();
  // The fade routine, not started: one step a frame at the end of the frame, blending the alpha
  // of `cg` from `start` to `end` over `lerpTime` seconds of game time counted from its first
  // step; at its end `fadeImg` (whatever `cg` is) stops blocking touches.
  engine::Routine FadeCanvasGroup(engine::Ref<ui::CanvasGroup> cg, float start, float end,
                                  float lerpTime);

  ENGINE_DESCRIBE(ScreenFade) {
    ENGINE_FIELD(fadeImg);
    ENGINE_METHOD(FadeOut);
    ENGINE_METHOD(FadeIn);
  }

 protected:
  explicit ScreenFade(float fadeTime) : fadeTime_(fadeTime) {}

 private:
  float fadeTime_;  // s
};

}  // namespace game
