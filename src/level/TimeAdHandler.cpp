/*
 * Runs a repeating cycle of play, announcement and ad break. OnFrame counts timeCounter down and
 * starts two routines, Announce below 4 s and AdBreak at 1 s or less, with textBool and showAd
 * keeping each to one start per interval. AdBreak ends in StartInterval on both its paths, which
 * clears the flags and refills the counter; without that call no further break would come.
 */
#include "level/TimeAdHandler.h"

#include "ads/MobAdsNetwork.h"
#include "arms/WeaponsHandler.h"
#include "core/GameManager.h"
#include "core/GameModes.h"
#include "level/GamePlayScript.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(TimeAdHandler);

namespace {

// A level is being played: the story popup is gone and the level is neither won nor lost.
bool Playing() {
  const GameManager& session = GameManager::Instance();
  return session.startGameplay && !session.gameover && !session.timeover && !session.win;
}

bool Online(const engine::World& world) {
  const auto* device = world.Service<device::Device>();
  return device && device->IsReachable();
}

}  // namespace

void TimeAdHandler::OnFirstFrame() {
  showAd = false;
  textBool = false;
  timeCounter = adTime;
  Write("");
}

void TimeAdHandler::OnFrame() {
  if (!Playing()) return;
  // The break starts at 1 or less, not at 0: with adTime 60 that is after about 59 s of counted
  // play.
  if (timeCounter > 1.0f) {
    timeCounter -= GetWorld().Time().delta;
  } else if (!showAd) {
    showAd = true;
    if (GamePlayScript* screen = GamePlayScript::Static.Get()) screen->AdBreakStarted();
    StartRoutine(AdBreak());
  }
  if (timeCounter < 4.0f && !textBool) {
    textBool = true;
    StartRoutine(Announce());
  }
}

engine::Routine TimeAdHandler::Announce() {
  if (!Online(GetWorld())) co_return;
  // Each text follows a 1 s wait. Started just below 4 s, "Ad in 3s" appears with about 3 s left,
  // and the empty text clears the last one about 1 s after the break has begun.
  for (const char* text : {"Ad in 3s", "Ad in 2s", "Ad in 1s", ""}) {
    co_await engine::RealSeconds(1.0f);
    Write(text);
  }
}

engine::Routine TimeAdHandler::AdBreak() {
  if (Online(GetWorld())) {
    co_await engine::RealSeconds(0.8f);
    // From here game time stands still, so the waits that follow must be in real seconds; a wait
    // in game time would not end.
    GetWorld().SetTimeScale(0.0f);
    co_await engine::RealSeconds(0.5f);
    HideScreenForAd();
    co_await engine::RealSeconds(2.0f);
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) ads->ShowInterstitial();
    co_await engine::RealSeconds(1.0f);
    RestoreScreen();
    co_await engine::RealSeconds(0.8f);
  } else {
    // With no connection the game keeps running, and the interval simply starts over after a
    // second.
    co_await engine::RealSeconds(1.0f);
  }
  StartInterval();
}

void TimeAdHandler::HideScreenForAd() {
  audio::Audio::Of(GetWorld()).SetPaused(true);
  GamePlayScript::Static->map->SetActive(false);
  WeaponsHandler::Static->HideHUD();
  WeaponsHandler::Static->HideHUDP();
  GamePlayScript::Static->loadingAd->SetActive(true);
}

// The weapon HUD of the hero as it is now: the flight HUD only for an air hero in flight.
void TimeAdHandler::RestoreScreen() {
  audio::Audio::Of(GetWorld()).SetPaused(false);
  GamePlayScript::Static->loadingAd->SetActive(false);
  GamePlayScript::Static->map->SetActive(true);
  const GameManager& session = GameManager::Instance();
  if (session.Mode != game::kAirMode) {
    WeaponsHandler::Static->ShowHUD();
  } else if (session.isFly) {
    WeaponsHandler::Static->ShowHUDP();
  }
}

// Runs the time again whatever happened during the break; only then may the screen pause.
void TimeAdHandler::StartInterval() {
  showAd = false;
  textBool = false;
  timeCounter = adTime;
  GetWorld().SetTimeScale(1.0f);
  // Pairs with AdBreakStarted in OnFrame and comes last, once the clock runs again.
  if (GamePlayScript* screen = GamePlayScript::Static.Get()) screen->AdBreakEnded();
}

void TimeAdHandler::Write(const std::string& text) {
  if (CountText) CountText->SetText(text);
}

}  // namespace game
