// The two banners, the native ad canvas and the store page.
#include "AdsFixture.h"

namespace game {
namespace {

using AdsManagerBanner = AdsTest;

enum class Call { Show, Hide, Initialise };

// One row of the visibility table. Initialise has to be among the calls of each row, because
// without it there are no banners to look at.
struct VisibilityCase {
  const char* name;
  std::vector<Call> beforeLoaded;  // calls before the banner has loaded (the first may initialise)
  std::vector<Call> afterLoaded;
  bool visible;
};

class AdsManagerBannerVisibility : public AdsTest,
                                   public ::testing::WithParamInterface<VisibilityCase> {
 protected:
  void Apply(MobAdsNetwork& m, Call call) {
    if (call == Call::Show) m.ShowBanner();
    if (call == Call::Hide) m.HideBanner();
    if (call == Call::Initialise) m.InitializeAds();
  }
};

// The banner ends with the visibility of the last call, whenever the calls came.
TEST_P(AdsManagerBannerVisibility, EndsWithTheVisibilityOfTheLastCall) {
  // The manager gets its first frame before any call reaches it.
  MobAdsNetwork& manager = MakeManager();
  Frames(1);
  for (Call call : GetParam().beforeLoaded) {
    Apply(manager, call);
    // The gaps are short enough to keep these calls ahead of the load: in Initialise, Hide, Show
    // the last call comes 0.4 s after initialising, while initialising and loading take 1.5 s
    // together.
    RunSeconds(0.2);
  }
  // Counted from after the last gap, so the wait covers the whole latency even when Initialise was
  // the final call.
  RunSeconds(kReady);
  for (Call call : GetParam().afterLoaded) Apply(manager, call);
  Frames(1);
  const auto banners = sdk.Banners();
  // Stops the test here if a banner is missing, as the lines below index the list. The top banner
  // comes first and the custom one second.
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_EQ(banners[0].place, ads_sdk::BannerPlace::Top);
  EXPECT_EQ(banners[0].visible, GetParam().visible);
  // The manager's remembered status has to agree with what the SDK really shows, so both are
  // compared with the same expectation.
  EXPECT_EQ(manager.statusOfBanner, GetParam().visible ? BannerStatus::Show : BannerStatus::Hide);
}

// The row's name becomes the end of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Calls, AdsManagerBannerVisibility,
    ::testing::Values(
        VisibilityCase{"ShownByDefault", {Call::Initialise}, {}, true},
        VisibilityCase{"HiddenBeforeTheSdkIsReady", {Call::Hide, Call::Initialise}, {}, false},
        VisibilityCase{
            "HiddenThenShownBeforeReady", {Call::Hide, Call::Show, Call::Initialise}, {}, true},
        // A level starts (hide) and is paused (show) while the banner is still loading.
        VisibilityCase{"HiddenWhileLoading", {Call::Initialise, Call::Hide}, {}, false},
        VisibilityCase{
            "HiddenThenShownWhileLoading", {Call::Initialise, Call::Hide, Call::Show}, {}, true},
        VisibilityCase{"HiddenAfterLoading", {Call::Initialise}, {Call::Hide}, false},
        VisibilityCase{
            "HiddenAndShownAfterLoading", {Call::Initialise}, {Call::Hide, Call::Show}, true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(AdsManagerBanner, ShowBeforeTheSdkIsReadyShowsNothingButIsRemembered) {
  // Starts from Hide so that the Show expected below can only come from the ShowBanner call.
  // InitializeAds is never called, which is why no view may exist.
  MobAdsNetwork& manager =
      MakeManager([](MobAdsNetwork& m) { m.statusOfBanner = BannerStatus::Hide; });
  Frames(1);
  manager.ShowBanner();
  EXPECT_EQ(manager.statusOfBanner, BannerStatus::Show);
  EXPECT_FALSE(manager.bannerView);
  EXPECT_TRUE(sdk.Banners().empty());
}

TEST_F(AdsManagerBanner, TheCustomBannerIsShownWhenItLoadsUnlessTheSceneHidesIt) {
  // The status is set before initialising, so it is already in place when the banner loads. The
  // top banner is checked as well, to show that the two statuses are independent.
  ReadyManager([](MobAdsNetwork& m) { m.statusOfCustomBanner = BannerStatus::Hide; });
  const auto banners = sdk.Banners();
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_EQ(banners[1].place, ads_sdk::BannerPlace::BottomLeft);
  EXPECT_EQ(banners[1].size, ads_sdk::BannerSize::MediumRectangle);
  EXPECT_FALSE(banners[1].visible);
  EXPECT_TRUE(banners[0].visible);
}

TEST_F(AdsManagerBanner, ShowWithNoViewAfterInitialisingRequestsOneAndHideDoesNothing) {
  // With customBannerUsed off, initialising creates no custom view, so both calls below start from
  // an empty customBannerView.
  MobAdsNetwork& manager = ReadyManager([](MobAdsNetwork& m) { m.customBannerUsed = false; });
  Transcript();
  manager.HideCustomBanner();
  EXPECT_TRUE(Transcript().empty());
  manager.ShowCustomBanner();
  // The view exists as soon as the call returns, but it only shows after the 1 s load, hence the
  // wait of 1.1 s.
  EXPECT_TRUE(manager.customBannerView);
  RunSeconds(1.1);
  EXPECT_TRUE(sdk.Banners().back().visible);
  EXPECT_EQ(Logs(), (std::vector<std::string>{"info: HandleAdLoaded event received"}));
  // An existing view is shown again, never requested again.
  Transcript();
  // Comparing the whole transcript with a single show line rules out a second create or load.
  manager.ShowCustomBanner();
  EXPECT_EQ(Transcript(),
            (std::vector<std::string>{"ads call " + sdk.Banners().back().name + " show"}));
}

TEST_F(AdsManagerBanner, EveryBannerEventIsLogged) {
  // The words after the ad unit become the failure message, joined by a space. Both banners use
  // this unit, so the message is logged twice.
  ApplySetting({"fail", "ads-test/banner", "Too", "wide."}, sdk.Config());
  MobAdsNetwork& manager = MakeManager();
  Frames(1);
  manager.InitializeAds();
  RunSeconds(kReady);
  EXPECT_EQ(Count(Logs(), "info: HandleFailedToReceiveAd event received with message: Too wide."),
            2);
  // A failed view stays, and later calls act on it.
  Transcript();
  manager.ShowBanner();
  EXPECT_EQ(Transcript(),
            (std::vector<std::string>{"ads call " + sdk.Banners()[0].name + " show"}));

  ApplySetting({"succeed", "ads-test/banner"}, sdk.Config());
  // Loads again on the same view that failed. Only the top banner is reloaded, so one loaded line
  // is expected and not two.
  manager.bannerView->Load(manager.CreateAdRequest());
  RunSeconds(1.1);
  EXPECT_EQ(Logs(), (std::vector<std::string>{"info: HandleAdLoaded event received"}));
  ASSERT_TRUE(sdk.TapBanner(ads_sdk::BannerPlace::Top));
  Frames(1);
  sdk.CloseOnScreen();
  Frames(1);
  EXPECT_EQ(Logs(), (std::vector<std::string>{"info: HandleAdOpened event received",
                                              "info: HandleAdClosed event received"}));
}

TEST_F(AdsManagerBanner, NativeAdCanvasIsEnabledAndDisabled) {
  engine::SceneObject& canvasObject = world.CreateObject("NativeCanvas");
  auto& canvas = canvasObject.Add<ui::Canvas>();
  MobAdsNetwork& manager = MakeManager([&](MobAdsNetwork& m) { m.nativeAdCanvas = &canvas; });
  // Hide comes first because a check that began with Show would pass without any effect on a
  // canvas that was already enabled.
  manager.HideNativeAd();
  EXPECT_FALSE(canvas.Enabled());
  manager.ShowNativeAd();
  EXPECT_TRUE(canvas.Enabled());
}

TEST_F(AdsManagerBanner, RateUsOpensTheStorePage) {
  // The address is built from PackageName, so the test sets a name of its own and looks for it at
  // the end.
  MobAdsNetwork& manager = MakeManager([](MobAdsNetwork& m) { m.PackageName = "com.studio.game"; });
  manager.RateUs();
  EXPECT_TRUE(Has(Transcript(), "device open address market://details?id=com.studio.game"));
}

}  // namespace
}  // namespace game
