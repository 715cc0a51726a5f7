/*
 * Both directions set the panel's starting state at once, then start the same routine, which
 * derives alpha from elapsed time rather than adding steps, so the frame rate does not alter the
 * duration.
 */
#include "menus/ScreenFade.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/ui/Image.h"

namespace game {

void ScreenFade::FadeOut() {
  if (ui::Image* image = fadeImg->Object().Get<ui::Image>()) image->SetEnabled(true);
  fadeImg->alpha = 1.0f;
  StartRoutine(FadeCanvasGroup(fadeImg, 1.0f, 0.0f, fadeTime_));
}

void ScreenFade::FadeIn() {
  fadeImg->blocksInput = true;
  fadeImg->alpha = 0.0f;
  StartRoutine(FadeCanvasGroup(fadeImg, 0.0f, 1.0f, fadeTime_));
}

engine::Routine ScreenFade::FadeCanvasGroup(engine::Ref<ui::CanvasGroup> cg, float start, float end,
                                            float lerpTime) {
  const engine::World& world = GetWorld();
  const double startTime = world.Time().time;
  while (true) {
    // A zero time would divide by zero and never end: it fades at once instead.
    const float progress =
        lerpTime > 0.0f ? static_cast<float>((world.Time().time - startTime) / lerpTime) : 1.0f;
    // Fading 1 to 0 over 1.5 s, 0.6 s gives progress 0.4 and alpha 0.6. The clamp makes a late
    // last frame land exactly on end.
    cg->alpha = start + (end - start) * std::clamp(progress, 0.0f, 1.0f);
    if (progress >= 1.0f) {
      fadeImg->blocksInput = false;
      co_return;
    }
    co_await engine::EndOfFrame();
  }
}

}  // namespace game
