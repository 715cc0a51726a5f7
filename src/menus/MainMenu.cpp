/*
 * Drives the main menu's buttons and panels around one shared flag, isPress: what opens a panel
 * sets it, and what closes the panel clears it. The first frame reads the stored policy answer and
 * either starts the ads or opens the policy panel, in which case BtnAccept stores the answer and
 * starts them later. Calls to the ad manager, the fade and the device are skipped when there is
 * none.
 */
#include "menus/MainMenu.h"

#include "ads/MobAdsNetwork.h"
#include "core/ProgressStore.h"
#include "menus/FadeScript.h"
#include "menus/MenuSteps.h"
#include "platform/anim/AnimationController.h"
#include "platform/device/Device.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(MainMenu);

namespace {

void InitializeAds() {
  if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) ads->InitializeAds();
}

}  // namespace

void MainMenu::OnFirstFrame() {
  engine::World& world = GetWorld();
  StartMenuScreen(world);
  isPress = false;
  KeepScreenAwake(world);
  SetMusicVolume(world, 1.0f);
  if (ProgressStore::GetPolicy() != 0) {
    InitializeAds();
  } else {
    // The flag goes up together with the panel, so the back key cannot lay the exit dialog over
    // it.
    isPress = true;
    policy->SetActive(true);
  }
  // The method is found by its registered name, so the string must match it. The logo plays at 2
  // s, then at 6 s, 10 s and so on.
  CallRepeating("StartLogoAnim", kLogoDelay, kLogoInterval);
}

void MainMenu::OnFrame() {
  if (BackKeyHeld(GetWorld())) BtnExit();
}

void MainMenu::BtnExit() {
  // This also absorbs a back key kept down, which calls here on every frame: after the first call
  // the flag is set.
  if (isPress) return;
  isPress = true;
  Dailog->SetActive(true);
}

void MainMenu::StartLogoAnim() {
  if (auto* controller = logo->Get<anim::AnimationController>()) controller->Play("Logo");
}

void MainMenu::LoadBanner() {
  if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) ads->ShowBanner();
}

void MainMenu::SetFade() {
  if (FadeScript* fade = FadeScript::Static.Get()) fade->FadeOut();
}

void MainMenu::BtnPlay() {
  click->Play();
  GetWorld().LoadScene("1_ModeSelection");
}

void MainMenu::BtnPrivacyPolicy() {
  if (isPress) return;
  click->Play();
  isPress = true;
  policy->SetActive(true);
}

void MainMenu::BtnYes() {
  click->Play();
  if (auto* device = GetWorld().Service<device::Device>()) device->Quit();
}

void MainMenu::BtnNo() {
  click->Play();
  isPress = false;
  Dailog->SetActive(false);
}

void MainMenu::BtnSiteLink() {
  click->Play();
  if (auto* device = GetWorld().Service<device::Device>())
    device->OpenAddress(privacyPolicyAddress);
}

void MainMenu::RateUs() {
  click->Play();
  // Stored before the store page opens: the level's rate prompt stops even if the player comes
  // back without rating.
  ProgressStore::SetRateUs(1);
  if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) ads->RateUs();
}

void MainMenu::BtnAccept() {
  click->Play();
  isPress = false;
  ProgressStore::SetPolicy(1);
  policy->SetActive(false);
  // The first frame left the ads alone if the policy was not yet accepted, so they are started
  // here.
  InitializeAds();
}

// Stores nothing: a policy not yet accepted brings the panel back at the next start, and one
// accepted earlier stays accepted.
void MainMenu::BtnDecline() {
  click->Play();
  isPress = false;
  policy->SetActive(false);
}

void MainMenu::BtnNothanks() {
  AnswerConsent(0);
}

void MainMenu::BtnAgree() {
  AnswerConsent(1);
}

void MainMenu::BtnOptions() {
  if (isPress) return;
  click->Play();
  isPress = true;
  optionsPanel->SetActive(true);
}

void MainMenu::BtnCloseOptions() {
  click->Play();
  isPress = false;
  optionsPanel->SetActive(false);
}

void MainMenu::BtnQuit() {
  // Tested here as well as in BtnExit, so that a refused press makes no click sound. The flag must
  // still be clear when BtnExit runs, or the dialog would not open.
  if (isPress) return;
  click->Play();
  BtnExit();
}

void MainMenu::AnswerConsent(int consentSet) {
  click->Play();
  isPress = false;
  consent->SetActive(false);
  // Records that an answer was given, whichever it was; the answer itself, 0 or 1, goes under
  // "ConsentSet" below.
  ProgressStore::SetConsent(1);
  // Kept beside the progress keys, not among them.
  if (settings::StoredSettings* store = ProgressStore::Store())
    store->SetInt("ConsentSet", consentSet);
  InitializeAds();
}

}  // namespace game
