/*
 * Button presses record a choice and the frame step animates it. BtnMode moves the C flags, which
 * pick the light to fill. BtnSelect sets loading_ and starts two routines whose waits run side by
 * side; LoadRoutine then hands its load over through bar and isOk, which switches the frame step
 * from creeping the bars to following the load.
 */
#include "menus/ModeSelection.h"

#include "core/GameManager.h"
#include "core/GameModes.h"
#include "menus/FadeScript.h"
#include "menus/MenuSteps.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(ModeSelection);

void ModeSelection::OnFirstFrame() {
  StartMenuScreen(GetWorld());
  levelNum = 1;
  C1 = true;
  C2 = false;
  C3 = false;
  CallAfter("SetFade", kFadeDelay);
  // A copy, so the loading bars join the check without entering lights, whose index stands for a
  // mode.
  std::vector<engine::ObjectRef> bars = lights;
  bars.insert(bars.end(), {Filling, FillingAd});
  CheckFillable(bars, "ModeSelection");
}

void ModeSelection::OnFrame() {
  if (BackKeyHeld(GetWorld())) BtnBack();
  FillChosenLight();
  if (isOk && bar) {
    DriveLoadingBars(*bar, Filling, FillingAd);
  } else if (loading_) {
    CreepLoadingBars(GetWorld().Time().delta, kLoadDelay, Filling, FillingAd);
  }
}

// At most one flag is set, so one light fills at a time: at 0.8 a second an empty one is full
// after 1.25 s.
void ModeSelection::FillChosenLight() {
  const bool filling[] = {C1, C2, C3};
  for (int i = 0; i < 3; ++i) {
    if (static_cast<size_t>(i) >= lights.size()) return;
    const engine::ObjectRef& light = lights[static_cast<size_t>(i)];
    if (filling[i] && Fill(light) < 1.0f) {
      SetFill(light, Fill(light) + GetWorld().Time().delta * kLightFillRate);
      return;
    }
  }
}

void ModeSelection::SetFade() {
  if (FadeScript* fade = FadeScript::Static.Get()) fade->FadeOut();
}

void ModeSelection::BtnMode(int num) {
  if (num < kLandMode || num > kBossMode) {
    GetWorld().LogError("ModeSelection.BtnMode: there is no entry " + std::to_string(num) +
                        " (1 to 4)");
    return;
  }
  click->Play();
  levelNum = num;
  // The boss entry leaves the light that was filling as it was.
  if (num != kBossMode) {
    C1 = num == kLandMode;
    C2 = num == kAirMode;
    C3 = num == kWaterMode;
  }
  // Done for the boss entry too: after air (2), pressing 4 empties the lights, and light 1 refills
  // from 0 while outline 3 shows.
  for (const engine::ObjectRef& light : lights) SetFill(light, 0.0f);
  SetAllActive(outlines, false);
  SetActiveAt(outlines, num - 1, true);
}

void ModeSelection::BtnSelect() {
  // Without the loading_ check a second press would start both routines again, with another ad
  // request and another load.
  if (levelNum == kBossMode || loading_) return;
  loading_ = true;
  click->Play();
  GameManager::Instance().Mode = levelNum;
  ShowLoadingPanel(GetWorld(), loadingAd, loadingMenu);
  StartRoutine(AdRoutine());
  StartRoutine(LoadRoutine());
}

void ModeSelection::BtnBack() {
  click->Play();
  GetWorld().LoadScene("0_MainMenu");
}

engine::Routine ModeSelection::AdRoutine() {
  co_await engine::Seconds(kInterstitialDelay);
  RequestInterstitial();
}

engine::Routine ModeSelection::LoadRoutine() {
  co_await engine::Seconds(kLoadDelay);
  bar = GetWorld().LoadSceneInBackground("2_LevelSelection");
  isOk = true;
}

}  // namespace game
