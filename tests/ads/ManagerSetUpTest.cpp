// The manager's lifetime, first frame and SDK start-up.
#include "AdsFixture.h"

namespace game {
namespace {

using AdsManagerSetUp = AdsTest;

// Loads the menu three times. The first manager must stay the instance throughout, and after it is
// initialised its ads must survive the reload too.
TEST_F(AdsManagerSetUp, ASecondManagerFromAMenuReloadRemovesItselfBeforeItsFirstFrame) {
  // With a package name set, a manager's first frame logs it, which makes a duplicate's first
  // frame visible in the log.
  menuSetup = [](MobAdsNetwork& m) { m.PackageName = "com.studio.game"; };
  world.LoadSceneNow("0_MainMenu");
  Frames(1);
  MobAdsNetwork* first = MobAdsNetwork::instance.Get();
  ASSERT_TRUE(first);
  EXPECT_EQ(Logs(), (std::vector<std::string>{"info: Package Name IS :com.studio.game"}));

  // Not yet initialised, a duplicate's first frame would log the package name again.
  world.LoadScene("Other");
  Frames(1);
  world.LoadScene("0_MainMenu");
  Frames(2);
  EXPECT_EQ(Logs(), std::vector<std::string>{});
  // The count and the instance are checked separately: a leftover duplicate would raise the first,
  // a takeover would change the second.
  EXPECT_EQ(world.FindBehaviours<MobAdsNetwork>().size(), 1u);
  EXPECT_EQ(MobAdsNetwork::instance.Get(), first);

  first->InitializeAds();
  RunSeconds(kReady);
  // Kept to compare after the reload: the same objects must still be there, not merely equal new
  // ones.
  const auto interstitial = first->interstitial;
  const auto banner = first->bannerView;
  ASSERT_TRUE(interstitial && interstitial->IsLoaded());
  world.LoadScene("0_MainMenu");
  Frames(2);
  EXPECT_EQ(MobAdsNetwork::instance.Get(), first);
  EXPECT_EQ(world.FindBehaviours<MobAdsNetwork>().size(), 1u);
  EXPECT_EQ(first->interstitial, interstitial);
  EXPECT_TRUE(interstitial->IsLoaded());
  EXPECT_EQ(first->bannerView, banner);
  // The top and the custom banner. A manager that requested again would leave other views, and the
  // size check also guards the index below.
  ASSERT_EQ(sdk.Banners().size(), 2u);
  EXPECT_TRUE(sdk.Banners()[0].visible);
}

TEST_F(AdsManagerSetUp, TheFirstFrameNamesThePackageOrAsksForOne) {
  // Made without a package name, so the first frame logs the error instead of the name.
  MakeManager();
  Frames(1);
  EXPECT_EQ(Logs(),
            (std::vector<std::string>{"error: Enter a valid package name in inspector view!"}));
}

TEST_F(AdsManagerSetUp, TheFirstFrameHidesTheNativePanelAndResetsTheCounter) {
  engine::SceneObject& panel = world.CreateObject("NativePanel");
  MobAdsNetwork& manager = MakeManager([&](MobAdsNetwork& m) {
    m.adNativePanel = panel;
    // Any value but 0 would do; it makes the reset visible.
    m.interstitialCounter = 2;
  });
  Frames(1);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(manager.interstitialCounter, 0);
}

TEST_F(AdsManagerSetUp, InitialisingRequestsEveryFormatOnceTheSdkIsReady) {
  MobAdsNetwork& manager = MakeManager([](MobAdsNetwork& m) { m.nativeAdUsed = true; });
  Frames(1);
  Transcript();
  manager.InitializeAds();
  // Read before any frame runs, so both calls must be made inside InitializeAds, while the
  // initialized flag waits for the SDK's answer.
  const auto calls = Transcript();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"ads call initialize", "ads call pause on background true"}));
  EXPECT_FALSE(manager.initialized);
  RunSeconds(0.6);
  EXPECT_TRUE(manager.initialized);
  const auto lines = Transcript();
  // In this order: top banner, custom banner, interstitial 0, rewarded, rewarded interstitial,
  // app-open, native.
  std::vector<std::string> requests;
  // Keeps the load lines only. The number after # runs on across all formats, so it also shows the
  // order in which the ads were made.
  for (const std::string& line : lines) {
    if (line.find(" load ") != std::string::npos) requests.push_back(line);
  }
  EXPECT_EQ(requests, (std::vector<std::string>{
                          "ads call banner#1 load ads-test/banner",
                          "ads call banner#2 load ads-test/banner",
                          "ads call interstitial#3 load ads-test/interstitial",
                          "ads call rewarded#4 load ads-test/rewarded",
                          "ads call rewarded-interstitial#5 load ads-test/rewarded-interstitial",
                          "ads call app-open#6 load ads-test/app-open portrait",
                          "ads call native#7 load ads-test/native",
                      }));
  EXPECT_TRUE(Has(lines, "ads call banner#1 create ads-test/banner 320x50 top"));
  EXPECT_TRUE(Has(lines, "ads call banner#2 create ads-test/banner 300x250 bottom-left"));

  Transcript();
  manager.InitializeAds();  // once ready, further calls do nothing
  EXPECT_EQ(CountStarting(Transcript(), "ads call initialize"), 0);
}

TEST_F(AdsManagerSetUp, SwitchedOffFormatsAreNotRequested) {
  MobAdsNetwork& manager = MakeManager([](MobAdsNetwork& m) {
    // Turns off only the custom banner; the top one must still be requested.
    m.customBannerUsed = false;
    m.rewardedAdUsed = false;
    m.nativeAdUsed = false;
  });
  Frames(1);
  manager.InitializeAds();
  RunSeconds(0.6);
  const auto lines = Transcript();
  EXPECT_EQ(CountStarting(lines, "ads call banner#"), 2);  // create and load of the top one
  EXPECT_EQ(CountStarting(lines, "ads call rewarded#"), 0);
  EXPECT_EQ(CountStarting(lines, "ads call native#"), 0);
  // A format left on still gets its create and load, which shows that the SDK did answer and the
  // zeros above are not just a matter of waiting.
  EXPECT_EQ(CountStarting(lines, "ads call interstitial#"), 2);
}

TEST_F(AdsManagerSetUp, EveryInitialiseBeforeTheAnswerInitialisesAndEveryAnswerRequestsAll) {
  MobAdsNetwork& manager = MakeManager([](MobAdsNetwork& m) { m.nativeAdUsed = true; });
  Frames(1);
  Transcript();
  manager.InitializeAds();
  // Shorter than the SDK takes to answer, so the next two calls still find the manager
  // uninitialised.
  RunSeconds(0.2);
  manager.InitializeAds();
  manager.InitializeAds();
  RunSeconds(1.0);
  const auto lines = Transcript();
  EXPECT_EQ(Count(lines, "ads call initialize"), 3);
  EXPECT_EQ(Count(lines, "ads event initialized"), 3);
  int bannerCreates = 0;
  int bannerDestroys = 0;
  for (const std::string& line : lines) {
    // A search from position 0 that must match at 0 is a prefix test; other formats are skipped.
    if (line.rfind("ads call banner#", 0) != 0) continue;
    bannerCreates += line.find(" create ") != std::string::npos;
    bannerDestroys += line.find(" destroy") != std::string::npos;
  }
  EXPECT_EQ(bannerCreates, 6);   // both banners, three times
  // The first answer has nothing to replace, the second and third release two views each: 2 x 2 =
  // 4.
  EXPECT_EQ(bannerDestroys, 4);  // each request released the view it replaced
  for (const char* format :
       {"banner", "interstitial", "rewarded", "rewarded-interstitial", "app-open", "native"}) {
    int loads = 0;
    for (const std::string& line : lines) {
      // The # ends the format's name, so "rewarded" does not also count the lines of
      // "rewarded-interstitial".
      if (line.rfind(std::string("ads call ") + format + "#", 0) == 0 &&
          line.find(" load ") != std::string::npos) {
        ++loads;
      }
    }
    EXPECT_EQ(loads, std::string(format) == "banner" ? 6 : 3) << format;
  }
  EXPECT_EQ(sdk.Banners().size(), 2u);
}

TEST_F(AdsManagerSetUp, OfflineItRetriesEveryFiveSecondsOfRealTimeWithOneChainAtATime) {
  Offline();
  MobAdsNetwork& manager = MakeManager();
  Frames(1);
  // With game time stopped, the retry can come due only if its wait runs on real time.
  world.SetTimeScale(0.0f);
  Transcript();
  manager.InitializeAds();
  EXPECT_TRUE(manager.initializedCalled);
  RunSeconds(2);
  manager.InitializeAds();  // the player presses accept while the retry waits
  manager.InitializeAds();
  Frames(1);  // their routines end at once
  // Only the first call's waiting routine is left, so repeated calls cannot multiply the retries.
  EXPECT_EQ(world.GetScheduler().RoutineCount(), 1u);
  // Brings the wait to just over 4.9 seconds, still short of the retry; the 0.2 seconds after it
  // step past the 5.
  RunSeconds(2.9);
  EXPECT_TRUE(manager.initializedCalled);
  RunSeconds(0.2);  // 5 s after the first call: it tries again, still offline, and waits anew
  EXPECT_TRUE(manager.initializedCalled);
  EXPECT_EQ(world.GetScheduler().RoutineCount(), 1u);
  EXPECT_EQ(Count(Transcript(), "ads call initialize"), 0);

  device.SetReachability(device::Reachability::ReachableViaCarrierDataNetwork);
  // The second wait began about 5 seconds after the first call, so it ends near 10. This run
  // reaches about 10.1, enough for exactly one try online.
  RunSeconds(5);
  EXPECT_EQ(Count(Transcript(), "ads call initialize"), 1);
  // The flag is held while a retry is pending and cleared once the SDK has been called.
  EXPECT_FALSE(manager.initializedCalled);
  EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
  RunSeconds(1);
  EXPECT_TRUE(manager.initialized);
}

TEST_F(AdsManagerSetUp, CallsOnAGoneManagerDoNothingAndItsAnswersLandNowhere) {
  MobAdsNetwork& manager = MakeManager();
  Frames(1);
  manager.InitializeAds();
  // Destroyed while the initialisation answer is still on its way; the reference must not be used
  // after the next frame.
  world.Destroy(manager.Object());
  Frames(1);
  EXPECT_FALSE(MobAdsNetwork::instance);
  // Leaves time for the answer to arrive. Had it reached a manager, banners would have been
  // requested.
  RunSeconds(kReady);
  EXPECT_EQ(CountStarting(Transcript(), "ads call banner#"), 0);
}

}  // namespace
}  // namespace game
