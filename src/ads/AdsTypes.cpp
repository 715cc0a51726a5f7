/*
 * Ties three ad behaviours to the type registry, so that a class, its fields and its methods can
 * be found by a string instead of by C++ code. A single function does the work on the registry it
 * is given: an Add opens the entry for a class, and the calls chained to it pair a string with a
 * member pointer. It loads and shows no ad itself.
 */
#include "ads/AdsTypes.h"

#include "ads/AppOpenAdModule.h"
#include "ads/MobAdsNetwork.h"
#include "ads/OpenAppDemoScript.h"

namespace game {

// The strings are typed by hand beside the member pointers, so renaming a member in C++ leaves its
// string as it was, and data that uses the name keeps working. The cast on ShowRewardedAd picks
// the overload that takes no arguments.
void RegisterAdsTypes(engine::TypeRegistry& registry) {
  // Listed in the order of BannerStatus, so position 0 is Show = 0 and position 1 is Hide = 1.
  // Keep the two in step when a state is added. Both banner status fields share this list.
  const std::vector<std::string> status{"Show", "Hide"};
  // The ad objects, the hand-off and the actions are the manager's own and no scene sets them;
  // the flags and the counter are listed so a script can read them.
  registry.Add<MobAdsNetwork>("MobAdsNetwork")
      .Field("statusOfBanner", &MobAdsNetwork::statusOfBanner, status)
      .Field("statusOfCustomBanner", &MobAdsNetwork::statusOfCustomBanner, status)
      .Field("nativeAdCanvas", &MobAdsNetwork::nativeAdCanvas, "Canvas")
      .Field("BannerID", &MobAdsNetwork::BannerID)
      .Field("CustomBannerID", &MobAdsNetwork::CustomBannerID)
      .Field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId)
      .Field("RewardedInterstitialId", &MobAdsNetwork::RewardedInterstitialId)
      .Field("AppOpenId", &MobAdsNetwork::AppOpenId)
      .Field("NativeId", &MobAdsNetwork::NativeId)
      .Field("PackageName", &MobAdsNetwork::PackageName)
      .Field("InterstitialIds", &MobAdsNetwork::InterstitialIds)
      .Field("interstitialCounter", &MobAdsNetwork::interstitialCounter)
      .Field("isShowingAd", &MobAdsNetwork::isShowingAd)
      .Field("initialized", &MobAdsNetwork::initialized)
      .Field("initializedCalled", &MobAdsNetwork::initializedCalled)
      .Field("bannerUsed", &MobAdsNetwork::bannerUsed)
      .Field("customBannerUsed", &MobAdsNetwork::customBannerUsed)
      .Field("intersitialUsed", &MobAdsNetwork::intersitialUsed)
      .Field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed)
      .Field("rewardedInterstitialUsed", &MobAdsNetwork::rewardedInterstitialUsed)
      .Field("appOpenAdUsed", &MobAdsNetwork::appOpenAdUsed)
      .Field("nativeAdUsed", &MobAdsNetwork::nativeAdUsed)
      .Field("adNativePanel", &MobAdsNetwork::adNativePanel)
      .Field("adIcon", &MobAdsNetwork::adIcon)
      .Field("adChoices", &MobAdsNetwork::adChoices)
      .Field("adHeadline", &MobAdsNetwork::adHeadline)
      .Field("adCallToAction", &MobAdsNetwork::adCallToAction)
      .Field("adAdvertiser", &MobAdsNetwork::adAdvertiser)
      .Method("InitializeAds", &MobAdsNetwork::InitializeAds)
      .Method("ShowBanner", &MobAdsNetwork::ShowBanner)
      .Method("HideBanner", &MobAdsNetwork::HideBanner)
      .Method("ShowCustomBanner", &MobAdsNetwork::ShowCustomBanner)
      .Method("HideCustomBanner", &MobAdsNetwork::HideCustomBanner)
      .Method("ShowNativeAd", &MobAdsNetwork::ShowNativeAd)
      .Method("HideNativeAd", &MobAdsNetwork::HideNativeAd)
      .Method("RateUs", &MobAdsNetwork::RateUs)
      .Method("ShowInterstitial", &MobAdsNetwork::ShowInterstitial)
      .Method("ShowRewardedAd",
              static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::ShowRewardedAd))
      .Method("ShowRewardedInterstitialAd", &MobAdsNetwork::ShowRewardedInterstitialAd)
      .Method("LoadAppOpenAd", &MobAdsNetwork::LoadAppOpenAd)
      .Method("ShowAppOpenAd", &MobAdsNetwork::ShowAppOpenAd);
  // Just the ad unit can be set from data; the ad held, its load time and the showing flag are
  // private run-time state.
  registry.Add<AppOpenAdModule>("AppOpenAdModule").Field("adUnit", &AppOpenAdModule::adUnit);
  registry.Add<OpenAppDemoScript>("OpenAppDemoScript")
      .Method("ShowOpenAppAd", &OpenAppDemoScript::ShowOpenAppAd);
}

}  // namespace game
