/*
 * Checks the component that keeps one interstitial of the second network ready. The first instance
 * publishes itself in a static reference and starts initialising and loading without being asked;
 * ShowInterstitial uses up the loaded ad, and closing it starts the next load. The tests step the
 * world frame by frame and read the results from the SDK and its transcript.
 */
#include "platform/ads_sdk/SecondAdNetwork.h"

#include "platform/ads_sdk/StandInFixture.h"
#include "platform/engine/SceneObject.h"

namespace ads_sdk {
namespace {

class AdsSecondNetwork : public AdsStandInTest {
 protected:
  // The static reference outlasts each test's world, so it is cleared for the first object of the
  // next test to publish itself.
  AdsSecondNetwork() { SecondAdNetwork::instance = {}; }

  SecondAdNetwork& Make() { return world.CreateObject("SecondAdNetwork").Add<SecondAdNetwork>(); }
};

TEST_F(AdsSecondNetwork, TheFirstIsPublishedAndKeptAndALaterOneRemovesItself) {
  SecondAdNetwork& first = Make();
  EXPECT_EQ(SecondAdNetwork::instance.Get(), &first);
  const engine::ObjectRef second(Make().Object());
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(SecondAdNetwork::instance.Get(), &first);
}

TEST_F(AdsSecondNetwork, LoadsByItselfShowsOnRequestAndLoadsAgainAfterTheClose) {
  SecondAdNetwork& network = Make();
  Frames(1);
  EXPECT_TRUE(Saw("second-network call initialize"));
  EXPECT_FALSE(network.InterstitialReady());
  RunSeconds(1.1);
  ASSERT_TRUE(network.InterstitialReady());
  network.ShowInterstitial();
  ASSERT_TRUE(sdk.OnScreen());
  EXPECT_EQ(sdk.OnScreen()->network, "second-network");
  // The ad closes itself within these 2.1 s, and the 1.1 s after that cover the load started by
  // the close.
  RunSeconds(2.1);
  EXPECT_FALSE(sdk.OnScreen());
  RunSeconds(1.1);
  EXPECT_TRUE(network.InterstitialReady());
}

TEST_F(AdsSecondNetwork, AFailedLoadIsRetriedInRealTimeWhileTheGameIsStopped) {
  device.SetReachability(device::Reachability::NotReachable);
  SecondAdNetwork& network = Make();
  // With the time scale at 0 scaled time stands still while the world is still stepped, so a retry
  // counted in scaled time would never come.
  world.SetTimeScale(0.0f);
  RunSeconds(1.1);
  EXPECT_FALSE(network.InterstitialReady());
  network.ShowInterstitial();  // none ready, and the retry is already waiting
  EXPECT_TRUE(Saw("second-network show interstitial: none ready"));
  device.SetReachability(device::Reachability::ReachableViaLocalAreaNetwork);
  // 5 s for the retry's wait, then 1.1 s for the load it starts.
  RunSeconds(5.0 + 1.1);
  EXPECT_TRUE(network.InterstitialReady());
}

}  // namespace
}  // namespace ads_sdk
