// The ad manager's full-screen formats: interstitial, rewarded, rewarded interstitial and
// app-open.
#include "ads/AppOpenFreshness.h"
#include "ads/MobAdsNetwork.h"
#include "platform/ads_sdk/SecondAdNetwork.h"

namespace game {

// --- Interstitial ----------------------------------------------------------------------------

void MobAdsNetwork::ShowInterstitial() {
  // A loaded ad is shown without touching the second network; its replacement is requested later,
  // by `HandleInterstitialClosed`.
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    return;
  }
  // The load started here serves a later call; this call falls back on the second network at once
  // instead of waiting for the result.
  if (Online() && initialized) LoadInterstitial();
  if (ads_sdk::SecondAdNetwork* second = ads_sdk::SecondAdNetwork::instance.Get()) {
    second->ShowInterstitial();
  }
}

// An index outside the list goes to the overload without arguments, which corrects
// `interstitialCounter` and calls back with a valid one, so the two never bounce more than once.
// `id` itself is not stored in the counter.
void MobAdsNetwork::LoadInterstitial(int id) {
  if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
    LoadInterstitial();
    return;
  }
  ads_sdk::AdsSdk* sdk = Sdk();
  if (!sdk) return;
  // Destroyed before the field is overwritten, because the manager has no other reference to the
  // old ad.
  if (interstitial) interstitial->Destroy();
  interstitial = sdk->CreateInterstitial(InterstitialIds[static_cast<size_t>(id)]);
  // The handlers are attached before `Load`, so an event raised as early as that call still
  // arrives. They are matched by position: loaded, failed, opened, closed.
  interstitial->SetEvents({Bind(&MobAdsNetwork::HandleInterstitialLoaded),
                           Bind(&MobAdsNetwork::HandleInterstitialFailedToLoad),
                           Bind(&MobAdsNetwork::HandleInterstitialOpened),
                           Bind(&MobAdsNetwork::HandleInterstitialClosed)});
  interstitial->Load(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
  // Without units there is nothing to load (and index 0 would send us round in circles).
  if (InterstitialIds.empty()) return;
  // The failure handler counts to 2 whatever the length of the list. With two units, a failure of
  // unit 1 sets the counter to 2, which is out of range here and becomes 0, so the first unit is
  // tried again.
  if (interstitialCounter < 0 || interstitialCounter >= static_cast<int>(InterstitialIds.size())) {
    interstitialCounter = 0;
  }
  LoadInterstitial(interstitialCounter);
}

void MobAdsNetwork::HandleInterstitialLoaded() {
  Info("HandleInterstitialLoaded event received");
  // After a success on a fallback unit the next load starts again from the first, preferred unit.
  if (interstitialCounter == 1 || interstitialCounter == 2) interstitialCounter = 0;
}

void MobAdsNetwork::HandleInterstitialFailedToLoad(const ads_sdk::LoadError& error) {
  Info("HandleInterstitialFailedToLoad event received with message: " + error.message);
  // The failed ad only loses its handlers here; it stays in the field until the next load destroys
  // it.
  if (interstitial) interstitial->ClearEvents();
  // The next load tries the next unit, at most the third; no new load starts here.
  interstitialCounter = interstitialCounter == 0 ? 1 : interstitialCounter == 1 ? 2 : 0;
}

void MobAdsNetwork::HandleInterstitialOpened() {
  Info("HandleInterstitialOpened event received");
}

void MobAdsNetwork::HandleInterstitialClosed() {
  Info("HandleInterstitialClosed event received");
  // Detached first, so nothing the old ad raises while `LoadInterstitial` destroys it can reach
  // the manager.
  if (interstitial) interstitial->ClearEvents();
  LoadInterstitial();
}

// --- Rewarded --------------------------------------------------------------------------------

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  ads_sdk::AdsSdk* sdk = Sdk();
  if (!sdk) return;
  // The previous ad is just dropped: the SDK has no destroy for rewarded ads.
  rewardedAd = sdk->CreateRewarded(RewardedVideoId);
  rewardedAd->SetEvents(
      {Bind(&MobAdsNetwork::HandleRewardedAdLoaded), Bind(&MobAdsNetwork::HandleRewardedAdOpening),
       Bind(&MobAdsNetwork::HandleRewardedAdFailedToShow), Bind(&MobAdsNetwork::OnSuccess),
       Bind(&MobAdsNetwork::HandleRewardedAdClosed)});
  rewardedAd->Load(CreateAdRequest());
}

// Leaves `successAction` and `failAction` as they are, so actions stored by an earlier call of the
// other overload still run for this showing.
void MobAdsNetwork::ShowRewardedAd() {
  if (!rewardedAd) return;
  if (rewardedAd->IsLoaded()) {
    rewardedAd->Show();
  } else {
    Info("Rewarded ad is not ready yet");
  }
}

// Both actions are stored before `Show`, since `OnSuccess` and `HandleRewardedAdFailedToShow` read
// them from the fields. When no ad is loaded, `fail` runs within this call, and the load started
// here is for a later request; it does not show itself.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
  successAction = std::move(success);
  failAction = std::move(fail);
  // Noted before the load below, which fills `rewardedAd`; testing the field afterwards would log
  // "not ready yet" even when there had been no ad at all.
  const bool existed = rewardedAd != nullptr;
  if (existed && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return;
  }
  if (Online() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
  if (failAction) failAction();
  if (existed) Info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::RemoveRewardedEvents() {
  if (rewardedAd) rewardedAd->ClearEvents();
}

void MobAdsNetwork::HandleRewardedAdLoaded() {
  Info("RewardedAdLoaded event received");
}

void MobAdsNetwork::HandleRewardedAdOpening() {
  Info("RewardedAdOpening event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToShow(const ads_sdk::ShowError& error) {
  // The order matters: the spent ad is silenced, then the caller hears of the failure, and only
  // then does a new ad replace the old one in `rewardedAd`.
  RemoveRewardedEvents();
  if (failAction) failAction();
  CreateAndLoadRewardedAd();
  Info("RewardedAdFailedToShow event received with message: " + error.message);
}

// The reward's contents are ignored; what the player gets is decided entirely by the stored
// action.
void MobAdsNetwork::OnSuccess(const ads_sdk::Reward& /*reward*/) {
  if (successAction) successAction();
}

// Runs the same reload whether or not a reward was earned, so the next ad is requested as soon as
// this one closes.
void MobAdsNetwork::HandleRewardedAdClosed() {
  RemoveRewardedEvents();
  CreateAndLoadRewardedAd();
  Info("RewardedAdClosed event received");
}

// --- Rewarded interstitial -------------------------------------------------------------------

void MobAdsNetwork::CreateAndLoadRewardedInterstitialAd() {
  ads_sdk::AdsSdk* sdk = Sdk();
  if (!sdk) return;
  // The field is emptied before the request, so until `adLoadCallback` stores a new ad,
  // `ShowRewardedInterstitialAd` reports that none is ready. A failed load leaves it empty.
  if (rewardedInterstitialAd) {
    rewardedInterstitialAd->Destroy();
    rewardedInterstitialAd.reset();
  }
  sdk->LoadRewardedInterstitial(RewardedInterstitialId, CreateAdRequest(),
                                Bind(&MobAdsNetwork::adLoadCallback));
}

void MobAdsNetwork::adLoadCallback(std::shared_ptr<ads_sdk::RewardedInterstitial> ad,
                                   const std::optional<ads_sdk::LoadError>& error) {
  if (error || !ad) {
    Info("Rewarded Interstitial Ad Not Loaded");
    return;
  }
  // Two loads can be under way (initialised twice): the one stored first is released.
  if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
  // `ad` is empty after the move, so the handlers are attached through the field.
  rewardedInterstitialAd = std::move(ad);
  rewardedInterstitialAd->SetEvents(
      {Bind(&MobAdsNetwork::HandleAdFailedToPresent), Bind(&MobAdsNetwork::HandleAdDidPresent),
       Bind(&MobAdsNetwork::HandleAdDidDismiss), Bind(&MobAdsNetwork::HandlePaidEvent)});
}

void MobAdsNetwork::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd) {
    Info("Rewarded Interstitial ad is not ready yet");
    return;
  }
  // This format takes its reward handler with the `Show` call, whereas the rewarded ad gets its
  // own through `SetEvents`.
  rewardedInterstitialAd->Show(Bind(&MobAdsNetwork::UserEarnedRewardCallback));
  // The ad just shown is released at once; the field stays clear until the next one loads.
  CreateAndLoadRewardedInterstitialAd();
}

void MobAdsNetwork::UserEarnedRewardCallback(const ads_sdk::Reward& /*reward*/) {
  Info("Reward Interstitial");
}

void MobAdsNetwork::RemoveRewardedInterstitialEvents() {
  if (rewardedInterstitialAd) rewardedInterstitialAd->ClearEvents();
}

void MobAdsNetwork::HandleAdFailedToPresent(const ads_sdk::ShowError& /*error*/) {
  RemoveRewardedInterstitialEvents();
  CreateAndLoadRewardedInterstitialAd();
  Info("Rewarded interstitial ad has failed to present.");
}

void MobAdsNetwork::HandleAdDidPresent() {
  Info("Rewarded interstitial ad has presented.");
}

void MobAdsNetwork::HandleAdDidDismiss() {
  RemoveRewardedInterstitialEvents();
  CreateAndLoadRewardedInterstitialAd();
  Info("Rewarded interstitial ad has dismissed presentation.");
}

void MobAdsNetwork::HandlePaidEvent(const ads_sdk::PaidValue& /*value*/) {
  Info("Rewarded interstitial ad has received a paid event.");
}

// --- App-open --------------------------------------------------------------------------------

void MobAdsNetwork::LoadAppOpenAd() {
  ads_sdk::AdsSdk* sdk = Sdk();
  if (!sdk) return;
  // Clears the field and the shown flag before the request, so `IsAdAvailable` is false until the
  // callback stores the next ad.
  ReleaseAppOpenAd();
  sdk->LoadAppOpen(AppOpenId, ads_sdk::Orientation::Portrait, CreateAdRequest(),
                   Bind(&MobAdsNetwork::AppOpenAdLoadCallback));
}

void MobAdsNetwork::AppOpenAdLoadCallback(std::shared_ptr<ads_sdk::AppOpen> ad,
                                          const std::optional<ads_sdk::LoadError>& error) {
  if (!ad || error) {
    // A missing ad may come without an error; the reason is then left blank, as an empty optional
    // must not be dereferenced.
    Info("Failed to load the ad. (reason: " + (error ? error->message : std::string()) + ")");
    return;
  }
  // Two loads can be under way (initialised twice): the one stored first is released.
  ReleaseAppOpenAd();
  OpenAppAd = std::move(ad);
  OpenAppAd->SetEvents({Bind(&MobAdsNetwork::HandleAdDidDismissFullScreenContent),
                        Bind(&MobAdsNetwork::HandleAdFailedToPresentFullScreenContent),
                        Bind(&MobAdsNetwork::HandleAdDidPresentFullScreenContent),
                        Bind(&MobAdsNetwork::HandleAdDidRecordImpression)});
  // Age is counted from the ad's arrival, not from the request.
  loadTime = UtcNow();
}

bool MobAdsNetwork::IsAdAvailable() const {
  // The pointer is tested first because `loadTime` has no meaning without an ad.
  return OpenAppAd && IsAppOpenAdFresh(loadTime, UtcNow());
}

void MobAdsNetwork::ShowAppOpenAd() {
  // Shown once only: showing it again before it is presented would fail it, and the failure's
  // reload would destroy the ad on screen.
  if (!IsAdAvailable() || isShowingAd || openAppAdShown_) return;
  // Set before `Show`: if a failure were reported from within that call, the reload would release
  // the ad and clear the flag, and setting it afterwards would leave it raised with no ad,
  // blocking the next one.
  openAppAdShown_ = true;
  OpenAppAd->Show();
}

void MobAdsNetwork::ReleaseAppOpenAd() {
  if (!OpenAppAd) return;
  OpenAppAd->Destroy();
  OpenAppAd.reset();
  // A destroyed ad raises no dismissal: nothing is on screen for the manager any more.
  if (openAppAdShown_) isShowingAd = false;
  openAppAdShown_ = false;
}

void MobAdsNetwork::HandleAdDidPresentFullScreenContent() {
  Info("Displayed app open ad");
  // Set only once the ad is really on screen; between `Show` and this event, `openAppAdShown_` is
  // what refuses a second showing.
  isShowingAd = true;
}

void MobAdsNetwork::HandleAdDidDismissFullScreenContent() {
  Info("Closed app open ad");
  // Cleared here as well as on release, because `LoadAppOpenAd` returns before releasing anything
  // when there is no SDK.
  isShowingAd = false;
  LoadAppOpenAd();
}

void MobAdsNetwork::HandleAdFailedToPresentFullScreenContent(const ads_sdk::ShowError& error) {
  Info("Failed to present the ad (reason: " + error.message + ")");
  // The reload also releases the failed ad and so resets `openAppAdShown_`, which lets the next ad
  // be shown.
  LoadAppOpenAd();
}

void MobAdsNetwork::HandleAdDidRecordImpression() {
  Info("Recorded ad impression");
}

}  // namespace game
