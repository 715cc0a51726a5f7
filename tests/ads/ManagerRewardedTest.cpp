// The rewarded ad and the rewarded interstitial.
#include "AdsFixture.h"

namespace game {
namespace {

// Drives the rewarded ad and the rewarded interstitial through show, reward, close, failure and
// reload. The tests take a manager, let simulated time pass with Frames or RunSeconds, then
// compare what it logged and what it asked of the SDK. Reading Logs() or Transcript() also empties
// it, so a bare call discards earlier lines and the next check sees only what came after. SDK
// faults are set before the manager is made, so they already apply to its first loads.
class AdsManagerRewarded : public AdsTest {
 protected:
  // Shows with actions that count their runs.
  void ShowWithActions(MobAdsNetwork& manager) {
    // Both actions add to the fixture's counters, so the counts run on over several shows within
    // one test.
    manager.ShowRewardedAd([this] { ++successes; }, [this] { ++failures; });
  }
  int successes = 0;
  int failures = 0;
};

TEST_F(AdsManagerRewarded, AWatchedAdRunsSuccessAndALoadFollowsTheClose) {
  MobAdsNetwork& manager = ReadyManager();
  const auto shown = manager.rewardedAd;
  ShowWithActions(manager);
  Frames(1);
  EXPECT_EQ(Logs(), (std::vector<std::string>{"info: RewardedAdOpening event received"}));
  RunSeconds(2.1);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Logs(), (std::vector<std::string>{"info: RewardedAdClosed event received"}));
  // The close has already put a new ad in place, but its load is still unanswered: the loaded line
  // arrives only within the next 1.1 seconds.
  EXPECT_NE(manager.rewardedAd, shown);
  RunSeconds(1.1);
  EXPECT_EQ(Logs(), (std::vector<std::string>{"info: RewardedAdLoaded event received"}));
  EXPECT_TRUE(manager.rewardedAd->IsLoaded());
}

TEST_F(AdsManagerRewarded, AnAdClosedBeforeTheRewardRunsNeitherAction) {
  ApplySetting({"reward", "early"}, sdk.Config());
  MobAdsNetwork& manager = ReadyManager();
  ShowWithActions(manager);
  RunSeconds(2.1);
  // Closing early is not a failure either: the close is logged, yet the fail action stays unrun.
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(Has(Logs(), "info: RewardedAdClosed event received"));
}

TEST_F(AdsManagerRewarded, AnAdThatFailsToShowRunsFailAndIsLoadedAgain) {
  // The words after the format are joined with spaces into the message, here "Video broke."
  ApplySetting({"show-fail", "rewarded", "Video", "broke."}, sdk.Config());
  MobAdsNetwork& manager = ReadyManager();
  const auto failed = manager.rewardedAd;
  ShowWithActions(manager);
  Frames(1);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(Logs(), (std::vector<std::string>{
                        "info: RewardedAdFailedToShow event received with message: Video broke."}));
  // The failed ad is replaced within the same frame. Only showing is set to fail, so the
  // replacement can load.
  EXPECT_NE(manager.rewardedAd, failed);
  RunSeconds(1.1);
  EXPECT_TRUE(manager.rewardedAd->IsLoaded());
}

TEST_F(AdsManagerRewarded, NotReadyItFailsAtOnceAndStartsALoadOnlyWhileOnline) {
  ApplySetting({"fail", "rewarded"}, sdk.Config());
  MobAdsNetwork& manager = ReadyManager();
  Transcript();
  ShowWithActions(manager);
  // No frame runs between the show and this check, so the fail action must run inside the call
  // itself.
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(Logs(), (std::vector<std::string>{"info: Rewarded ad is not ready yet"}));
  EXPECT_EQ(CountStarting(Transcript(), "ads call rewarded#"), 2);  // create and load

  Offline();
  ShowWithActions(manager);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(CountStarting(Transcript(), "ads call rewarded#"), 0);

  // The connection comes back here, so only the switched-off format can explain why no request
  // follows.
  manager.rewardedAdUsed = false;
  device.SetReachability(device::Reachability::ReachableViaLocalAreaNetwork);
  ShowWithActions(manager);
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(CountStarting(Transcript(), "ads call rewarded#"), 0);
}

TEST_F(AdsManagerRewarded, OfflineWithNoAdItFailsAtOnceAndSaysNothing) {
  Offline();
  MobAdsNetwork& manager = MakeManager();
  Frames(1);
  // Drops what the first frame logged, so the empty log below speaks for the show alone.
  Logs();
  ShowWithActions(manager);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(manager.rewardedAd);
  EXPECT_TRUE(Logs().empty());
}

TEST_F(AdsManagerRewarded, ShowingWithoutActionsNeedsAnAd) {
  MobAdsNetwork& manager = MakeManager();
  Frames(1);
  Logs();
  manager.ShowRewardedAd();  // before the rewarded ad exists: nothing
  EXPECT_TRUE(Logs().empty());
  EXPECT_FALSE(sdk.OnScreen());
  manager.InitializeAds();
  // Long enough for the initialisation answer, too short for the load it starts.
  RunSeconds(0.6);
  manager.ShowRewardedAd();  // exists, still loading
  EXPECT_TRUE(Has(Logs(), "info: Rewarded ad is not ready yet"));
  RunSeconds(1.1);
  manager.ShowRewardedAd();
  ASSERT_TRUE(sdk.OnScreen());
  EXPECT_EQ(sdk.OnScreen()->format, ads_sdk::Format::Rewarded);
}

using AdsManagerRewardedInterstitial = AdsTest;

TEST_F(AdsManagerRewardedInterstitial, ShowingReleasesTheShownAdAtOnceAndLoadsTheNext) {
  MobAdsNetwork& manager = ReadyManager();
  ASSERT_TRUE(manager.rewardedInterstitialAd);
  Transcript();
  manager.ShowRewardedInterstitialAd();
  EXPECT_FALSE(manager.rewardedInterstitialAd);
  const auto lines = Transcript();
  // Guards the indexes up to 3. Each check takes the text from the last space on, so a load line
  // is recognised by its ad unit. The order matters: show comes first, then the release, then the
  // next load.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].substr(lines[0].rfind(' ')), " show");
  EXPECT_EQ(lines[2].substr(lines[2].rfind(' ')), " destroy");
  EXPECT_EQ(lines[3].substr(lines[3].rfind(' ')), " ads-test/rewarded-interstitial");
  EXPECT_TRUE(sdk.OnScreen());
  // The next ad is still loading, so a second show finds none, although the first is still on
  // screen.
  manager.ShowRewardedInterstitialAd();
  EXPECT_EQ(Logs(), (std::vector<std::string>{"info: Rewarded Interstitial ad is not ready yet"}));
  RunSeconds(1.1);
  EXPECT_TRUE(manager.rewardedInterstitialAd);
}

TEST_F(AdsManagerRewardedInterstitial, AFailedLoadIsLoggedAndNotRetried) {
  ApplySetting({"fail", "rewarded-interstitial"}, sdk.Config());
  MobAdsNetwork& manager = MakeManager();
  Frames(1);
  Logs();
  manager.InitializeAds();
  RunSeconds(kReady);
  EXPECT_TRUE(Has(Logs(), "info: Rewarded Interstitial Ad Not Loaded"));
  EXPECT_FALSE(manager.rewardedInterstitialAd);
  Transcript();
  // Five idle seconds would reveal a delayed retry as well as an immediate one.
  RunSeconds(5);
  EXPECT_EQ(CountStarting(Transcript(), "ads call rewarded-interstitial#"), 0);
  manager.ShowRewardedInterstitialAd();
  EXPECT_EQ(Logs(), (std::vector<std::string>{"info: Rewarded Interstitial ad is not ready yet"}));
}

// The shown ad is released right after its show, so the SDK never raises these to the manager;
// they are called here as the SDK would call them.
TEST_F(AdsManagerRewardedInterstitial, ItsEventHandlersLogAndReloadAsTheSdkWouldHaveThem) {
  MobAdsNetwork& manager = ReadyManager();
  manager.HandleAdDidPresent();
  manager.HandlePaidEvent({1000, "USD"});
  manager.UserEarnedRewardCallback({"coins", 10});
  EXPECT_EQ(Logs(),
            (std::vector<std::string>{"info: Rewarded interstitial ad has presented.",
                                      "info: Rewarded interstitial ad has received a paid event.",
                                      "info: Reward Interstitial"}));
  Transcript();
  manager.HandleAdDidDismiss();
  EXPECT_FALSE(manager.rewardedInterstitialAd);
  EXPECT_EQ(
      Logs(),
      (std::vector<std::string>{"info: Rewarded interstitial ad has dismissed presentation."}));
  // Lets the reload finish, so that the failure handler below has an ad to release.
  RunSeconds(1.1);
  ASSERT_TRUE(manager.rewardedInterstitialAd);
  manager.HandleAdFailedToPresent({"Broken."});
  EXPECT_FALSE(manager.rewardedInterstitialAd);
  EXPECT_EQ(Logs(),
            (std::vector<std::string>{"info: Rewarded interstitial ad has failed to present."}));
  // This format has no separate create call, so each handler accounts for two lines.
  EXPECT_EQ(CountStarting(Transcript(), "ads call rewarded-interstitial#"),
            4);  // destroy and load, twice
}

}  // namespace
}  // namespace game
