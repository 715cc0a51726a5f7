#pragma once

namespace ads_sdk {

// The stand-in's own test ad units, one per format, in the SDK's identifier form
// "<publisher>/<unit>". They always fill (unless a run says otherwise) and are the code defaults
// of every ad-unit setting; the real identifiers come with the scene data.
inline constexpr const char* kTestBannerUnit = "ads-test/banner";
inline constexpr const char* kTestInterstitialUnit = "ads-test/interstitial";
inline constexpr const char* kTestRewardedUnit = "ads-test/rewarded";
inline constexpr const char* kTestRewardedInterstitialUnit = "ads-test/rewarded-interstitial";
inline constexpr const char* kTestAppOpenUnit = "ads-test/app-open";
inline constexpr const char* kTestNativeUnit = "ads-test/native";

// The second ad network's own interstitial unit.
inline constexpr const char* kSecondNetworkInterstitialUnit = "second-network/interstitial";

}  // namespace ads_sdk
