/*
 * Runs a level's screen as a chain of states held by the session flags, the time scale and the
 * active popups. The story panel stops the clock until BtnOk; play then runs until a pause,
 * LevelWin or LevelFail stops it again. Keys and buttons share the same methods, and CanPause
 * tests the session's outcome before the back key or a lost focus may open the pause menu. Delayed
 * ads and scene loads are routines that wait on real time, and other behaviours find this one
 * through Static.
 */
#include "level/GamePlayScript.h"

#include <utility>

#include "ads/MobAdsNetwork.h"
#include "arms/WeaponsHandler.h"
#include "core/GameManager.h"
#include "core/GameModes.h"
#include "core/PlayerOptions.h"
#include "core/ProgressStore.h"
#include "level/Game_Controller.h"
#include "level/ModeLevels.h"
#include "menus/FadeScript.h"
#include "menus/MenuSteps.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace game {

ENGINE_REGISTER(GamePlayScript);

engine::Ref<GamePlayScript> GamePlayScript::Static;

const GamePlayScript::UnlockedLevel* GamePlayScript::UnlockedLevelOf(int mode) {
  static const UnlockedLevel kModes[] = {
      {&ProgressStore::GetLevelNumber, &ProgressStore::SetLevelNumber},
      {&ProgressStore::GetLevelNumberM2, &ProgressStore::SetLevelNumberM2},
      {&ProgressStore::GetLevelNumberM3, &ProgressStore::SetLevelNumberM3},
  };
  // HasLevels guards the index: mode 1 reads entry 0 and mode 3 entry 2, so the table must keep
  // the order of the modes.
  return HasLevels(mode) ? &kModes[mode - 1] : nullptr;
}

void GamePlayScript::RequestAd(void (MobAdsNetwork::*request)()) {
  if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) (ads->*request)();
}

bool GamePlayScript::ShownSelf(const engine::ObjectRef& object) {
  const engine::SceneObject* o = object.Get();
  return o && o->ActiveSelf();
}

bool GamePlayScript::KeyWentDown(std::string_view key) const {
  const auto* input = GetWorld().Service<input::Input>();
  return input && input->KeyWentDown(key);
}

void GamePlayScript::PauseGameAudio(bool paused) {
  audio::Audio::Of(GetWorld()).SetPaused(paused);
}

void GamePlayScript::OnCreate() {
  Static = this;
  GetWorld().SetTimeScale(1.0f);
  SetMusicVolume(GetWorld(), kMusicVolume);
}

void GamePlayScript::OnFirstFrame() {
  PauseGameAudio(false);
  RequestAd(&MobAdsNetwork::HideBanner);
  map->SetActive(false);
  ShowStory();
}

void GamePlayScript::ShowStory() {
  storyPopup->SetActive(true);
  GetWorld().SetTimeScale(0.0f);
}

void GamePlayScript::OnFrame() {
  if (KeyWentDown(PlayerOptions::kNextLevelKey)) BtnNextLevel();
  if (KeyWentDown(PlayerOptions::kOkKey)) BtnOk();
  if (KeyWentDown(PlayerOptions::kBackKey)) OnBackKey();
}

// The device's back key: the pause button while playing, Resume on the pause menu.
void GamePlayScript::OnBackKey() {
  if (leaving_) return;
  if (PopupShown(kPausePopup)) {
    BtnResume();
  } else if (CanPause()) {
    BtnPause();
  }
}

void GamePlayScript::PauseIfPlaying() {
  if (adBreak_) {
    pauseAfterBreak_ = true;
  } else if (!leaving_ && !PopupShown(kPausePopup) && CanPause()) {
    BtnPause();
  }
}

void GamePlayScript::AdBreakStarted() {
  adBreak_ = true;
}

void GamePlayScript::AdBreakEnded() {
  // Cleared first, because PauseIfPlaying would otherwise only set the flag again. The exchange
  // resets the request before acting on it, so a lost focus leads to at most one pause.
  adBreak_ = false;
  if (std::exchange(pauseAfterBreak_, false)) PauseIfPlaying();
}

// Not over the story panel or a decided outcome (whose hand-over waits on the game clock a pause
// would stop), nor during an ad break (whose end runs the clock under the pause menu), nor while
// a sequence has the pause button hidden.
bool GamePlayScript::CanPause() const {
  const GameManager& session = GameManager::Instance();
  if (session.gameover || session.timeover || session.win || adBreak_) return false;
  if (ShownSelf(storyPopup) || ShownSelf(ZeroAlphaImage)) return false;
  const engine::SceneObject* button = pause.Get();
  // ActiveInHierarchy also sees a hidden parent, which ShownSelf does not. Without a button object
  // the pause stays allowed.
  return !button || button->ActiveInHierarchy();
}

void GamePlayScript::BtnOk() {
  GetWorld().SetTimeScale(1.0f);
  storyPopup->SetActive(false);
  PauseGameAudio(false);
  const int mode = GameManager::Instance().Mode;
  if (mode == kLandMode || mode == kAirMode) {
    FadeScript::Static->FadeOut();
    map->SetActive(true);
  } else if (mode == kWaterMode) {
    // The water hero's assembly reveals the screen and the HUD itself.
    Game_Controller::Static->StartAnimation->SetActive(true);
  }
  GameManager::Instance().startGameplay = true;
}

void GamePlayScript::BtnPause() {
  click->Play();
  PauseGameAudio(true);
  const GameManager& session = GameManager::Instance();
  if (!session.gameover && !session.timeover && !session.win) {
    map->SetActive(false);
    HideLevelHud();
    ShowPopup(kPausePopup, true);
    RequestAd(&MobAdsNetwork::ShowBanner);
    StartRoutine(ShowAdOnPause());
  }
  GetWorld().SetTimeScale(0.0f);
}

void GamePlayScript::BtnResume() {
  GetWorld().SetTimeScale(1.0f);
  PauseGameAudio(false);
  click->Play();
  map->SetActive(true);
  const GameManager& session = GameManager::Instance();
  // In the air mode the flight HUD returns only if the hero already flies; before that neither
  // weapon HUD is shown here.
  if (session.Mode != kAirMode) {
    WeaponsHandler::Static->ShowHUD();
  } else if (session.isFly) {
    WeaponsHandler::Static->ShowHUDP();
  }
  RequestAd(&MobAdsNetwork::HideBanner);
  ShowPopup(kPausePopup, false);
}

void GamePlayScript::BtnMenu() {
  GetWorld().SetTimeScale(1.0f);
  click->Play();
  // From here the back key and a lost focus are ignored, so neither opens the pause menu during
  // the four seconds before the load.
  leaving_ = true;
  ShowLoadingPanel(GetWorld(), loadingAd, loading);
  // Both routines run side by side: the ads are requested at 2 s and the main menu loads at 4 s,
  // which leaves the interstitial 2 s.
  StartRoutine(AdCall());
  StartRoutine(LoadLevel());
}

void GamePlayScript::BtnReplay() {
  GetWorld().SetTimeScale(1.0f);
  loading->SetActive(true);
  click->Play();
  GetWorld().LoadScene(GetWorld().ActiveScene().buildIndex);
}

// The time scale stays as the popup left it; the reloaded scene sets it to 1.
void GamePlayScript::BtnNextLevel() {
  const int mode = GameManager::Instance().Mode;
  if (const std::optional<int> level = CurrentLevel(mode); level && *level <= kLevelsPerMode) {
    // Level 3 becomes 4 and level 6 becomes 7; a stored 7 fails the test above and stays, so
    // repeated presses cannot push it further.
    SetCurrentLevel(mode, *level + 1);
  }
  click->Play();
  leaving_ = true;
  ShowLoadingPanel(GetWorld(), loadingAd, loading);
  StartRoutine(LoadSameLevel());
}

// Sets win itself, so the flag holds however the method is called. If the level has already failed
// or timed out, the popup, the unlocks and the ads are skipped, but the canvas is still enabled
// and the clock still stopped.
void GamePlayScript::LevelWin() {
  RevealEndOfLevel();
  GameManager& session = GameManager::Instance();
  session.win = true;
  if (!session.gameover && !session.timeover) {
    HideLevelHud();
    map->SetActive(false);
    if (ProgressStore::GetRateUs() == 0) CheckForRateUs();
    if (const std::optional<int> level = CurrentLevel(session.Mode)) {
      ShowPopup(*level == kLevelsPerMode ? kLastWinPopup : kWinPopup, true);
    }
    // Runs while the current level is still the one just won; BtnNextLevel raises it later, and
    // OpenLock compares it with the highest unlocked level.
    OpenLock();
    // Heard over the audio pause that comes with the popup.
    audio::PlayClipAtPoint(GetWorld(), "win", GetTransform().Position(), true);
    StartRoutine(ShowChart());
  }
  GetWorld().SetTimeScale(0.0f);
}

void GamePlayScript::LevelFail() {
  RevealEndOfLevel();
  GameManager& session = GameManager::Instance();
  session.gameover = true;
  if (auto* device = GetWorld().Service<device::Device>()) device->Vibrate();
  if (!session.win && !session.timeover) {
    HideLevelHud();
    map->SetActive(false);
    ShowPopup(kFailPopup, true);
    audio::PlayClipAtPoint(GetWorld(), "fail", GetTransform().Position(), true);
    StartRoutine(ShowFailAd());
  }
  GetWorld().SetTimeScale(0.0f);
}

void GamePlayScript::RevealEndOfLevel() {
  if (auto* popupCanvas = canvas->Get<ui::Canvas>()) {
    popupCanvas->SetEnabled(true);
  } else if (canvas) {
    GetWorld().LogError("GamePlayScript.canvas: '" + canvas->Name() + "' has no canvas to enable");
  }
  FadeScript::Static->fadeImg->Object().SetActive(false);
}

void GamePlayScript::HideLevelHud() {
  WeaponsHandler::Static->HideHUD();
  WeaponsHandler::Static->HideHUDP();
}

void GamePlayScript::CheckForRateUs() {
  if (ProgressStore::GetRateUs() != 0) return;
  int& wins = GameManager::Instance().CountForRateUs;
  ++wins;
  // The first two counted wins only raise the counter; the third shows the prompt and starts again
  // from 0. LevelWin goes on to its win popup without closing this one.
  if (wins == 3) {
    wins = 0;
    ShowPopup(kRatePopup, true);
  }
}

// The stored answer stays 0, so three more wins bring the prompt back; BtnRateUs stores 1, which
// ends the counting.
void GamePlayScript::BtnNo() {
  ShowPopup(kRatePopup, false);
}

void GamePlayScript::BtnRateUs() {
  ShowPopup(kRatePopup, false);
  ProgressStore::SetRateUs(1);
  RequestAd(&MobAdsNetwork::RateUs);
}

// Only a win on the highest unlocked level opens the next one, and never past the last.
void GamePlayScript::OpenLock() {
  const int mode = GameManager::Instance().Mode;
  if (const UnlockedLevel* unlocked = UnlockedLevelOf(mode)) {
    const int highest = unlocked->get();
    // With 3 as the highest, winning level 3 stores 4, while replaying level 2 changes nothing.
    // UnlockWeapons runs after this, so it already sees the new land level.
    if (highest < kLevelsPerMode && CurrentLevel(mode) == highest) unlocked->set(highest + 1);
  }
  UnlockWeapons();
}

// The guns follow the land progress, whatever the mode just won: one more gun per land level
// opened from 2 to 5, compared on the stored values.
void GamePlayScript::UnlockWeapons() {
  const int level = ProgressStore::GetLevelNumber();
  const int unlockedGuns = ProgressStore::GetWeapon();
  // Winning land level 1 for the first time stores level 2; with 2 stored for the guns this writes
  // 3. Another win at the same progress finds 2 against 3 and adds nothing.
  if (level >= 2 && level <= 5 && unlockedGuns == level) ProgressStore::SetWeapon(unlockedGuns + 1);
}

void GamePlayScript::ShowPopup(int index, bool shown) {
  SetActiveAt(popups, index, shown);
}

bool GamePlayScript::PopupShown(int index) const {
  return index < static_cast<int>(popups.size()) && ShownSelf(popups[static_cast<size_t>(index)]);
}

void GamePlayScript::ColorChangeToZero() {
  map->SetActive(false);
}

void GamePlayScript::ColorChangeToOne() {
  PauseGameAudio(false);
}

// The interstitial is requested after 2 s and the same scene reloads after 4 s. What changes is
// the level number stored by BtnNextLevel, which the reloaded scene reads for its setup.
engine::Routine GamePlayScript::LoadSameLevel() {
  co_await engine::RealSeconds(kNextLevelAdDelay);
  RequestAd(&MobAdsNetwork::ShowInterstitial);
  co_await engine::RealSeconds(kNextLevelAdDelay);
  GetWorld().LoadScene(GetWorld().ActiveScene().buildIndex);
}

engine::Routine GamePlayScript::ShowAdOnPause() {
  co_await engine::RealSeconds(kPopupAdDelay);
  RequestAd(&MobAdsNetwork::ShowInterstitial);
}

engine::Routine GamePlayScript::AdCall() {
  co_await engine::RealSeconds(kMenuAdDelay);
  RequestAd(&MobAdsNetwork::ShowBanner);
  RequestAd(&MobAdsNetwork::ShowInterstitial);
}

engine::Routine GamePlayScript::LoadLevel() {
  co_await engine::RealSeconds(kMenuLoadDelay);
  GetWorld().LoadScene("0_MainMenu");
}

engine::Routine GamePlayScript::ShowFailAd() {
  PauseGameAudio(true);
  RequestAd(&MobAdsNetwork::ShowBanner);
  co_await engine::RealSeconds(kPopupAdDelay);
  RequestAd(&MobAdsNetwork::ShowInterstitial);
}

engine::Routine GamePlayScript::ShowChart() {
  return ShowFailAd();
}

}  // namespace game
