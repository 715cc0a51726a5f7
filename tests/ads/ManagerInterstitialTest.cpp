// The interstitial: its ad units tried in order, and the second network as the stand-by.
#include "AdsFixture.h"

namespace game {
namespace {

using AdsManagerInterstitial = AdsTest;

// The ad unit of every interstitial load in `lines`, in order.
std::vector<std::string> LoadedUnits(const std::vector<std::string>& lines) {
  // Picks out the load lines and keeps what follows " load ", which is 6 characters long: "ads
  // call interstitial#2 load p/b" gives "p/b". Other interstitial calls, such as create or show,
  // have no such part and are skipped.
  std::vector<std::string> units;
  for (const std::string& line : lines) {
    if (line.rfind("ads call interstitial#", 0) != 0) continue;
    const size_t at = line.find(" load ");
    if (at != std::string::npos) units.push_back(line.substr(at + 6));
  }
  return units;
}

struct UnitOrderCase {
  const char* name;
  std::vector<std::string> units;
  std::vector<std::string> loads;  // the first at initialisation, then one per ShowInterstitial
};

class AdsManagerInterstitialOrder : public AdsTest,
                                    public ::testing::WithParamInterface<UnitOrderCase> {};

// Every interstitial load fails here, so each ShowInterstitial finds nothing loaded and requests
// the next unit.
TEST_P(AdsManagerInterstitialOrder, FailedLoadsMoveOnToTheNextUnitAtMostTheThird) {
  ApplySetting({"fail", "interstitial"}, sdk.Config());
  MobAdsNetwork& manager =
      ReadyManager([&](MobAdsNetwork& m) { m.InterstitialIds = GetParam().units; });
  // Starts at 1 because ReadyManager has already caused the first load. Each wait is longer than
  // the 1 s load, so the failure has arrived before the next call.
  for (size_t i = 1; i < GetParam().loads.size(); ++i) {
    manager.ShowInterstitial();
    RunSeconds(1.1);
  }
  EXPECT_EQ(LoadedUnits(Transcript()), GetParam().loads);
  // ReadyManager empties the log but not the transcript, so the first load is in the list above
  // while its failure is not counted here: 4 loads give 3 failures.
  EXPECT_EQ(
      Count(Logs(), "info: HandleInterstitialFailedToLoad event received with message: No fill."),
      static_cast<int>(GetParam().loads.size()) - 1);
}

// The order wraps after the last unit or after the third, whichever comes first. With four units
// p/d is therefore never requested, and with one unit p/a is simply repeated.
INSTANTIATE_TEST_SUITE_P(
    Units, AdsManagerInterstitialOrder,
    ::testing::Values(UnitOrderCase{"One", {"p/a"}, {"p/a", "p/a", "p/a", "p/a"}},
                      UnitOrderCase{
                          "Three", {"p/a", "p/b", "p/c"}, {"p/a", "p/b", "p/c", "p/a", "p/b"}},
                      UnitOrderCase{"Four",
                                    {"p/a", "p/b", "p/c", "p/d"},
                                    {"p/a", "p/b", "p/c", "p/a", "p/b", "p/c", "p/a"}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(AdsManagerInterstitial, ALoadAfterAFailureUsesTheNextUnitAndASuccessGoesBackToTheFirst) {
  // Only p/a fails. The failure moves the counter from 0 to 1, so the next load takes p/b, and its
  // success sets the counter back to 0.
  ApplySetting({"fail", "p/a"}, sdk.Config());
  MobAdsNetwork& manager = ReadyManager([](MobAdsNetwork& m) {
    m.InterstitialIds = {"p/a", "p/b", "p/c"};
  });
  EXPECT_EQ(manager.interstitialCounter, 1);
  manager.ShowInterstitial();  // nothing loaded: loads p/b
  RunSeconds(1.1);
  EXPECT_EQ(manager.interstitialCounter, 0);
  ASSERT_TRUE(manager.interstitial->IsLoaded());
  Transcript();
  Logs();
  manager.ShowInterstitial();
  Frames(1);
  EXPECT_EQ(Logs(), (std::vector<std::string>{"info: HandleInterstitialOpened event received"}));
  // Closing starts the next load, again with p/a. That load has run for only about 0.1 s when the
  // log is read, so its failure is not there yet.
  RunSeconds(2.1);  // the stand-in closes it after 2 s
  EXPECT_EQ(Logs(), (std::vector<std::string>{"info: HandleInterstitialClosed event received"}));
  EXPECT_EQ(LoadedUnits(Transcript()), (std::vector<std::string>{"p/a"}));
}

TEST_F(AdsManagerInterstitial, OneThatClosesAtOnceIsStillSeenToOpenFirst) {
  MobAdsNetwork& manager = ReadyManager();
  // Opening and closing now fall within the single frame below, and the opened event must still be
  // logged first.
  sdk.Config().closeAfter = 0.0;
  manager.ShowInterstitial();
  Frames(1);
  EXPECT_EQ(Logs(), (std::vector<std::string>{"info: HandleInterstitialOpened event received",
                                              "info: HandleInterstitialClosed event received"}));
}

TEST_F(AdsManagerInterstitial, ALoadedInterstitialIsShownAndTheSecondNetworkIsNotAsked) {
  // The second network is given time to load its own ad, so it could have answered; that makes the
  // count of zero calls below meaningful.
  MakeSecondNetwork();
  MobAdsNetwork& manager = ReadyManager();
  ASSERT_TRUE(manager.interstitial->IsLoaded());
  Transcript();
  manager.ShowInterstitial();
  ASSERT_TRUE(sdk.OnScreen());
  EXPECT_EQ(sdk.OnScreen()->network, "ads");
  EXPECT_EQ(CountStarting(Transcript(), "second-network call"), 0);
}

TEST_F(AdsManagerInterstitial, WhileStillLoadingItStartsAgainAndAsksTheSecondNetwork) {
  ads_sdk::SecondAdNetwork& second = MakeSecondNetwork();
  MobAdsNetwork& manager = ReadyManager();
  // The ad closes after 2 s, so at 2.1 s its replacement has had about 0.1 s of the 1 s it needs
  // and is still loading.
  manager.ShowInterstitial();  // shown and closed: a new one is loading
  RunSeconds(2.1);
  const auto loading = manager.interstitial;
  ASSERT_FALSE(loading->IsLoaded());
  ASSERT_TRUE(second.InterstitialReady());
  Transcript();
  manager.ShowInterstitial();
  const auto lines = Transcript();
  // The unfinished interstitial is replaced by a new one instead of being waited for, and the
  // second network fills the screen in the meantime.
  EXPECT_NE(manager.interstitial, loading);
  EXPECT_EQ(CountStarting(lines, "ads call interstitial#"), 3);  // destroy, create, load
  ASSERT_TRUE(sdk.OnScreen());
  EXPECT_EQ(sdk.OnScreen()->network, "second-network");
}

TEST_F(AdsManagerInterstitial, OfflineOnlyTheSecondNetworkIsAsked) {
  ads_sdk::SecondAdNetwork& second = MakeSecondNetwork();
  // The failing unit leaves the manager with no loaded interstitial. The connection is cut only
  // after the second network has its ad ready, so the show call is the only step made offline.
  ApplySetting({"fail", "ads-test/interstitial"}, sdk.Config());
  MobAdsNetwork& manager = ReadyManager();
  ASSERT_TRUE(second.InterstitialReady());
  Offline();
  Transcript();
  manager.ShowInterstitial();
  const auto lines = Transcript();
  EXPECT_EQ(CountStarting(lines, "ads call"), 0);
  EXPECT_TRUE(Has(lines, "second-network call interstitial#1 show"));
}

TEST_F(AdsManagerInterstitial, HasNoUnitsUntilTheSceneGivesThem) {
  // Adds the component directly, since MakeManager would fill in a unit as the menu does.
  EXPECT_TRUE(world.CreateObject("AdManager").Add<MobAdsNetwork>().InterstitialIds.empty());
}

TEST_F(AdsManagerInterstitial, WithNoUnitsNothingIsLoadedAndTheSecondNetworkStandsIn) {
  MobAdsNetwork& manager = ReadyManager([](MobAdsNetwork& m) { m.InterstitialIds.clear(); });
  EXPECT_FALSE(manager.interstitial);
  manager.ShowInterstitial();  // no second network either: nothing happens
  // With an empty list both indices are out of range, one below and one above, and neither may
  // create an interstitial. The transcript is not emptied earlier in this test, so the final count
  // covers initialising, showing and both direct loads.
  manager.LoadInterstitial(-1);
  manager.LoadInterstitial(7);
  EXPECT_FALSE(manager.interstitial);
  EXPECT_EQ(CountStarting(Transcript(), "ads call interstitial#"), 0);
}

}  // namespace
}  // namespace game
