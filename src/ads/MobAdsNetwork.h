#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/BannerStatus.h"
#include "ads/NativeAdHandOff.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/TestUnits.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/ui/Canvas.h"

namespace device {
class Device;
class Log;
}  // namespace device

namespace game {

// The game's one ad manager. It lives on an object of the main menu that survives every later
// scene load; the screens reach it through `instance`. It starts the ads SDK once the player has
// accepted the privacy policy, requests every ad format when the SDK is ready, and offers the
// screens the banners, the interstitial (falling back on the second ad network), the rewarded,
// rewarded interstitial and app-open ads, the native ad panel and the store page.
//
// Main thread, like everything the game calls. The SDK raises its events on the main thread too,
// except the native ad, which arrives on the SDK's own thread and is handed over through
// `nativeAdHandOff` (see NativeAdHandOff.h).
class MobAdsNetwork : public engine::Behaviour {
 public:
  // --- Scene data and state, in declared order -----------------------------------------------
  BannerStatus statusOfBanner = BannerStatus::Show;        // top banner: visibility last asked for
  BannerStatus statusOfCustomBanner = BannerStatus::Show;  // custom banner: the same
  engine::Ref<ui::Canvas> nativeAdCanvas;                  // holds the native ad panel
  std::string BannerID = ads_sdk::kTestBannerUnit;
  std::string CustomBannerID = ads_sdk::kTestBannerUnit;
  std::string RewardedVideoId = ads_sdk::kTestRewardedUnit;
  std::string RewardedInterstitialId = ads_sdk::kTestRewardedInterstitialUnit;
  std::string AppOpenId = ads_sdk::kTestAppOpenUnit;
  std::string NativeId = ads_sdk::kTestNativeUnit;
  std::string PackageName;                   // the game's id in the app store
  std::vector<std::string> InterstitialIds;  // tried in order; the scene gives the units
  int interstitialCounter = 0;               // index of the next interstitial load: 0, 1 or 2
  std::shared_ptr<ads_sdk::Banner> bannerView;
  std::shared_ptr<ads_sdk::Banner> customBannerView;
  std::shared_ptr<ads_sdk::Interstitial> interstitial;
  std::shared_ptr<ads_sdk::Rewarded> rewardedAd;
  std::shared_ptr<ads_sdk::RewardedInterstitial> rewardedInterstitialAd;
  std::shared_ptr<ads_sdk::AppOpen> OpenAppAd;
  // `nativeAd` and `nativeAdLoaded`, shared with the SDK's thread.
  std::shared_ptr<NativeAdHandOff> nativeAdHandOff = std::make_shared<NativeAdHandOff>();
  std::chrono::system_clock::time_point loadTime;  // UTC: when `OpenAppAd` loaded
  bool isShowingAd = false;                        // an app-open ad is on screen
  bool initialized = false;                        // the SDK is ready; most operations wait for it
  bool initializedCalled = false;                  // a retry of the initialisation is waiting
  bool bannerUsed = true;
  bool customBannerUsed = true;
  bool intersitialUsed = true;
  bool rewardedAdUsed = true;
  bool rewardedInterstitialUsed = true;
  bool appOpenAdUsed = true;
  bool nativeAdUsed = true;

  // The one manager: the first one created. None until then.
  static engine::Ref<MobAdsNetwork> instance;

  engine::ObjectRef adNativePanel;  // hidden on the first frame, shown once an ad is filled in
  // The objects of the UI kit's raw images and texts, which take their content through the
  // bound methods "SetTexture" (the texture's name) and "SetText".
  engine::ObjectRef adIcon;
  engine::ObjectRef adChoices;
  engine::ObjectRef adHeadline;
  engine::ObjectRef adCallToAction;
  engine::ObjectRef adAdvertiser;
  std::function<void()> successAction;  // the last ShowRewardedAd(success, fail)'s actions
  std::function<void()> failAction;

  // Seconds of real time the initialisation retry waits while there is no network.
  static constexpr float kRetrySeconds = 5.0f;

  MobAdsNetwork() = default;
  MobAdsNetwork(const MobAdsNetwork&) = default;
  ~MobAdsNetwork() override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  // --- Set-up, banners, native ad, store page ------------------------------------------------
  void InitializeAds();
  engine::Routine InitializeWithTimeDelay();
  ads_sdk::Request CreateAdRequest() const;
  void ShowBanner();
  void HideBanner();
  void ShowCustomBanner();
  void HideCustomBanner();
  void ShowNativeAd();
  void HideNativeAd();
  void RateUs();

  // --- Full-screen ads ------------------------------------------------------------------------
  void ShowInterstitial();
  void LoadInterstitial(int id);
  void LoadInterstitial();
  void CreateAndLoadRewardedAd();
  void ShowRewardedAd();
  void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
  void ShowRewardedInterstitialAd();
  void LoadAppOpenAd();
  void ShowAppOpenAd();

  // --- Event handlers: only the SDK calls these -----------------------------------------------
  void InitializationComplete(const ads_sdk::InitStatus& status);
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const ads_sdk::LoadError& error);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnCustomAdLoaded();
  void HandleOnCustomAdFailedToLoad(const ads_sdk::LoadError& error);
  void HandleOnCustomAdOpened();
  void HandleOnCustomAdClosed();
  // On the SDK's own thread: touches nothing but the hand-off and the (thread-safe) log.
  static void HandleNativeAdLoaded(NativeAdHandOff& handOff, device::Log* log,
                                   std::shared_ptr<ads_sdk::NativeAd> ad);
  void HandleNativeAdFailedToLoad(const ads_sdk::LoadError& error);

  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const ads_sdk::LoadError& error);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const ads_sdk::ShowError& error);
  void HandleRewardedAdClosed();
  void OnSuccess(const ads_sdk::Reward& reward);
  void adLoadCallback(std::shared_ptr<ads_sdk::RewardedInterstitial> ad,
                      const std::optional<ads_sdk::LoadError>& error);
  void UserEarnedRewardCallback(const ads_sdk::Reward& reward);
  void HandleAdFailedToPresent(const ads_sdk::ShowError& error);
  void HandleAdDidPresent();
  void HandleAdDidDismiss();
  void HandlePaidEvent(const ads_sdk::PaidValue& value);
  void AppOpenAdLoadCallback(std::shared_ptr<ads_sdk::AppOpen> ad,
                             const std::optional<ads_sdk::LoadError>& error);
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const ads_sdk::ShowError& error);
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidRecordImpression();

  ENGINE_DESCRIBE(MobAdsNetwork) {
    ENGINE_FIELD(statusOfBanner);
    ENGINE_FIELD(statusOfCustomBanner);
    ENGINE_FIELD(nativeAdCanvas);
    ENGINE_FIELD(BannerID);
    ENGINE_FIELD(CustomBannerID);
    ENGINE_FIELD(RewardedVideoId);
    ENGINE_FIELD(RewardedInterstitialId);
    ENGINE_FIELD(AppOpenId);
    ENGINE_FIELD(NativeId);
    ENGINE_FIELD(PackageName);
    ENGINE_FIELD(InterstitialIds);
    ENGINE_FIELD(interstitialCounter);
    ENGINE_FIELD(isShowingAd);
    ENGINE_FIELD(initialized);
    ENGINE_FIELD(initializedCalled);
    ENGINE_FIELD(bannerUsed);
    ENGINE_FIELD(customBannerUsed);
    ENGINE_FIELD(intersitialUsed);
    ENGINE_FIELD(rewardedAdUsed);
    ENGINE_FIELD(rewardedInterstitialUsed);
    ENGINE_FIELD(appOpenAdUsed);
    ENGINE_FIELD(nativeAdUsed);
    ENGINE_FIELD(adNativePanel);
    ENGINE_FIELD(adIcon);
    ENGINE_FIELD(adChoices);
    ENGINE_FIELD(adHeadline);
    ENGINE_FIELD(adCallToAction);
    ENGINE_FIELD(adAdvertiser);
    ENGINE_METHOD(InitializeAds);
    ENGINE_METHOD(ShowBanner);
    ENGINE_METHOD(HideBanner);
    ENGINE_METHOD(ShowCustomBanner);
    ENGINE_METHOD(HideCustomBanner);
    ENGINE_METHOD(ShowNativeAd);
    ENGINE_METHOD(HideNativeAd);
    ENGINE_METHOD(RateUs);
    ENGINE_METHOD(ShowInterstitial);
    ENGINE_METHOD(ShowRewardedAd);
    ENGINE_METHOD(ShowRewardedInterstitialAd);
    ENGINE_METHOD(LoadAppOpenAd);
    ENGINE_METHOD(ShowAppOpenAd);
  }

 private:
  void RequestBanner();
  void RequestCustomBanner();
  void RequestNativeAd();
  void FillNativePanel(ads_sdk::NativeAd& ad);
  void PutInto(const engine::ObjectRef& target, std::string_view field, std::string_view method,
               const std::string& value);
  void CreateAndLoadRewardedInterstitialAd();
  void RemoveRewardedEvents();
  void RemoveRewardedInterstitialEvents();
  bool IsAdAvailable() const;
  // Destroys `OpenAppAd` and clears the field, and `isShowingAd` if it was shown.
  void ReleaseAppOpenAd();

  // An SDK event handler that reaches this manager only while it exists.
  template <class... Args>
  auto Bind(void (MobAdsNetwork::*handler)(Args...)) {
    return [self = engine::Ref<MobAdsNetwork>(this), handler](Args... args) {
      if (MobAdsNetwork* live = self.Get()) (live->*handler)(args...);
    };
  }

  ads_sdk::AdsSdk* Sdk();
  bool Online() const;
  std::chrono::system_clock::time_point UtcNow() const;
  void Info(std::string_view text) const;
  void Error(std::string_view text) const;

  bool openAppAdShown_ = false;  // `OpenAppAd` has been asked to show: it is spent
};

}  // namespace game
