// The native ad: it arrives on the SDK's thread and is put into the panel on the main thread.
#include "AdsFixture.h"

namespace game {
namespace {

class AdsManagerNative : public AdsTest {
 protected:
  AdsManagerNative() {
    panel.SetActive(false);
    icon = &panel.CreateChild<FakeRawImage>("Icon");
    choices = &panel.CreateChild<FakeRawImage>("AdChoices");
    headline = &panel.CreateChild<FakeText>("Headline");
    callToAction = &panel.CreateChild<FakeText>("CallToAction");
    advertiser = &panel.CreateChild<FakeText>("Advertiser");
  }

  // The native ad panel with a raw image or text for each asset.
  struct Panel {
    engine::World& world;
    engine::SceneObject& root = world.CreateObject("NativePanel");
    template <class T>
    T& CreateChild(const std::string& name) {
      return world.CreateObject(name, &root).Add<T>();
    }
    void SetActive(bool active) { root.SetActive(active); }
  };

  MobAdsNetwork& MakeWithPanel() {
    return MakeManager([&](MobAdsNetwork& m) {
      m.nativeAdUsed = true;
      m.adNativePanel = panel.root;
      m.adIcon = icon->Object();
      m.adChoices = choices->Object();
      m.adHeadline = headline->Object();
      m.adCallToAction = callToAction->Object();
      m.adAdvertiser = advertiser->Object();
    });
  }

  Panel panel{world};
  FakeRawImage* icon = nullptr;
  FakeRawImage* choices = nullptr;
  FakeText* headline = nullptr;
  FakeText* callToAction = nullptr;
  FakeText* advertiser = nullptr;
};

TEST_F(AdsManagerNative, TheAdIsPutIntoThePanelOnTheMainThreadOnly) {
  // Free-running, as on a device: the SDK's thread answers while the main thread goes on.
  sdk.Config().lockstep = false;
  MobAdsNetwork& manager = MakeWithPanel();
  Frames(1);
  manager.InitializeAds();
  RunSeconds(0.6);
  sdk.WaitIdle();
  Frames(1);  // the initialisation answer is raised: every format is requested
  ASSERT_TRUE(manager.initialized);
  // The frames run on until the native ad is due, with the manager's per-frame step held back:
  // it is then polled by hand, with nothing else between the two threads, until the ad is in the
  // panel. A hand-off that is not sound shows up here under ThreadSanitizer. Once the SDK is idle
  // the ad has been handed over, so one more poll must do.
  manager.SetEnabled(false);
  const double due = world.Time().realTime + sdk.Config().loadLatency;
  while (world.Time().realTime < due) Frames(1);
  EXPECT_FALSE(panel.root.ActiveSelf());
  for (long polls = 1; !panel.root.ActiveSelf(); ++polls) {
    const bool handedOver = polls % 100000 == 0 && sdk.Idle();
    manager.OnFrame();
    if (handedOver) {
      ASSERT_TRUE(panel.root.ActiveSelf()) << "the native ad never reached the panel";
    }
  }
  manager.SetEnabled(true);

  const std::thread::id main = std::this_thread::get_id();
  for (FakeUiContent* ui :
       std::initializer_list<FakeUiContent*>{icon, choices, headline, callToAction, advertiser}) {
    EXPECT_EQ(ui->writes, 1) << ui->Object().Name();
    EXPECT_EQ(ui->thread, main) << ui->Object().Name();
  }
  EXPECT_EQ(icon->content, "native-icon:ads-test/native");
  EXPECT_EQ(choices->content, "native-ad-choices:ads-test/native");
  EXPECT_EQ(headline->content, "Test ad: a game you might like");
  EXPECT_EQ(callToAction->content, "Install");
  EXPECT_EQ(advertiser->content, "Test Advertiser");
  EXPECT_TRUE(panel.root.ActiveSelf());
  EXPECT_FALSE(manager.nativeAdHandOff->nativeAdLoaded);
  EXPECT_TRUE(manager.nativeAdHandOff->nativeAd.load());
  EXPECT_TRUE(Has(Logs(), "info: Native ad loaded."));

  std::vector<std::string> registrations;
  for (const std::string& line : Transcript()) {
    if (line.find(" register ") != std::string::npos)
      registrations.push_back(line.substr(line.find(" register ")));
  }
  EXPECT_EQ(
      registrations,
      (std::vector<std::string>{
          " register icon Icon", " register ad-choices AdChoices", " register headline Headline",
          " register call-to-action CallToAction", " register advertiser Advertiser"}));
  Frames(3);  // filled once only
  EXPECT_EQ(headline->writes, 1);
}

TEST_F(AdsManagerNative, AFailedLoadIsLoggedAndRequestedAgainAtOnceWhileOnline) {
  ApplySetting({"fail", "native"}, sdk.Config());
  MobAdsNetwork& manager = MakeWithPanel();
  Frames(1);
  manager.InitializeAds();
  RunSeconds(kReady);
  auto lines = Logs();
  EXPECT_EQ(Count(lines, "info: Native ad failed to load: No fill. (code 3)"), 1);
  // The first request and, at once, the next: a create and a load each.
  EXPECT_EQ(CountStarting(Transcript(), "ads call native#"), 4);

  Offline();
  RunSeconds(1.1);
  EXPECT_EQ(Count(Logs(), "info: Native ad failed to load: No fill. (code 3)"), 1);
  EXPECT_EQ(CountStarting(Transcript(), "ads call native#"), 0);  // offline: no new request
  EXPECT_FALSE(panel.root.ActiveSelf());
}

TEST_F(AdsManagerNative, WithTheNativeAdSwitchedOffThePanelStaysHidden) {
  panel.SetActive(true);
  MobAdsNetwork& manager = MakeWithPanel();
  manager.nativeAdUsed = false;
  Frames(1);
  manager.InitializeAds();
  RunSeconds(kReady + 5);
  EXPECT_FALSE(panel.root.ActiveSelf());
  EXPECT_EQ(icon->writes, 0);
}

TEST_F(AdsManagerNative, AnAssetWithNothingToTakeItIsReported) {
  MobAdsNetwork& manager = MakeWithPanel();
  manager.adHeadline = icon->Object();  // a raw image takes no text
  Frames(1);
  manager.InitializeAds();
  RunSeconds(kReady);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(
      errors[0],
      "MobAdsNetwork: adHeadline has no UI object that takes SetText; that part of the native ad "
      "is not shown");
  errors.clear();
  EXPECT_TRUE(panel.root.ActiveSelf());
}

}  // namespace
}  // namespace game
