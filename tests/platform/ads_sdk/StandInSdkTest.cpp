/*
 * Checks the scripted ads SDK from load to close, for every ad format. A test sets latencies,
 * closing and failure rules in the config, creates an ad, loads it and steps the world until the
 * answer is due. Show puts the ad on screen or refuses it at once, but the handlers run during a
 * later frame, so a test must step the world before it looks at events. Native ads are the
 * exception: they are delivered on the SDK's own thread. Results are read from the recorded
 * events, the screen and the transcript.
 */
#include "platform/ads_sdk/StandInSdk.h"

#include <optional>
#include <ostream>
#include <thread>

#include "platform/ads_sdk/StandInFixture.h"
#include "platform/ads_sdk/TestUnits.h"

namespace ads_sdk {
namespace {

// What an ad's handlers saw, in order.
struct Seen {
  // Both errors stay empty until their handler runs, so a test checks the events before it reads
  // one.
  std::vector<std::string> events;
  std::optional<LoadError> loadError;
  std::optional<ShowError> showError;
};

// The handlers are matched to the fields of Events by position. They hold a reference to seen,
// which therefore has to outlive any frame in which the ad can still raise an event.
Interstitial::Events Record(Seen& seen) {
  return {[&] { seen.events.push_back("loaded"); },
          [&](const LoadError& e) {
            seen.events.push_back("failed");
            seen.loadError = e;
          },
          [&] { seen.events.push_back("opening"); }, [&] { seen.events.push_back("closed"); }};
}

// Records a failed show but no failed load: a rewarded ad whose load fails leaves no entry here.
Rewarded::Events RecordRewarded(Seen& seen) {
  return {[&] { seen.events.push_back("loaded"); }, [&] { seen.events.push_back("opening"); },
          [&](const ShowError& e) {
            seen.events.push_back("failed to show");
            seen.showError = e;
          },
          [&](const Reward&) { seen.events.push_back("reward"); },
          [&] { seen.events.push_back("closed"); }};
}

TEST_F(AdsStandInTest, AFillingLoadAnswersAfterTheLatencyOnTheMainThread) {
  sdk.Config().loadLatency = 1.0;
  Seen seen;
  auto ad = sdk.CreateInterstitial(kTestInterstitialUnit);
  const std::thread::id main = std::this_thread::get_id();
  std::thread::id raisedOn;
  auto events = Record(seen);
  // Replaces the recorder's handler with one that also notes the thread, so it has to add the
  // event itself.
  events.loaded = [&] {
    seen.events.push_back("loaded");
    raisedOn = std::this_thread::get_id();
  };
  ad->SetEvents(events);
  ad->Load(Request{});
  // 0.9 s is short of the 1 s latency; the next 0.2 s bring the total to 1.1 s, past it.
  RunSeconds(0.9);
  EXPECT_TRUE(seen.events.empty());
  EXPECT_FALSE(ad->IsLoaded());
  RunSeconds(0.2);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"loaded"}));
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(raisedOn, main);
  EXPECT_TRUE(Saw("ads event interstitial#1 loaded"));
}

// One way for a load to fail, with the code and message it should give. The failure comes from a
// rule, from the network being away or from the unit itself.
struct LoadFailureCase {
  const char* name;
  std::vector<std::string> setting;  // empty: none
  bool offline;
  std::string unit;
  int code;
  std::string message;
};

class AdsStandInLoadFailure : public AdsStandInTest,
                              public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(AdsStandInLoadFailure, FailsWithItsCodeAndMessage) {
  const LoadFailureCase& c = GetParam();
  // An empty command is itself refused by ApplySetting, so cases without a rule must skip the
  // call.
  if (!c.setting.empty()) {
    ASSERT_EQ(ApplySetting(c.setting, sdk.Config()), "");
  }
  // Goes before the load, since the fixture starts every test with the network reachable.
  if (c.offline) device.SetReachability(device::Reachability::NotReachable);
  Seen seen;
  auto ad = Loaded(sdk.CreateInterstitial(c.unit), Record(seen));
  // Stops the test here if no failure arrived, because the next lines read the optional error.
  ASSERT_EQ(seen.events, (std::vector<std::string>{"failed"}));
  EXPECT_EQ(seen.loadError->code, c.code);
  EXPECT_EQ(seen.loadError->message, c.message);
  EXPECT_FALSE(ad->IsLoaded());
}

// A fail rule gives NoFill whatever its message says, an unreachable network gives Network, and an
// empty or malformed unit gives InvalidRequest with the unit quoted in the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsStandInLoadFailure,
    ::testing::Values(
        LoadFailureCase{"RuleForTheFormat",
                        {"fail", "interstitial"},
                        false,
                        kTestInterstitialUnit,
                        LoadError::NoFill,
                        "No fill."},
        LoadFailureCase{"RuleForTheUnit",
                        {"fail", "ads-test/interstitial", "Gone", "fishing."},
                        false,
                        kTestInterstitialUnit,
                        LoadError::NoFill,
                        "Gone fishing."},
        LoadFailureCase{
            "Offline", {}, true, kTestInterstitialUnit, LoadError::Network, "Network error."},
        LoadFailureCase{
            "EmptyUnit", {}, false, "", LoadError::InvalidRequest, "Invalid ad unit ID ''."},
        LoadFailureCase{"UnitNotInTheIdentifierForm",
                        {},
                        false,
                        "banner",
                        LoadError::InvalidRequest,
                        "Invalid ad unit ID 'banner'."}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(AdsStandInTest, AShownAdIsOnScreenUntilItClosesItselfThenIsUsedUp) {
  sdk.Config().closeAfter = 2.0;
  Seen seen;
  auto ad = Loaded(sdk.CreateInterstitial(kTestInterstitialUnit), Record(seen));
  // Throws away the lines of the load. Saw empties the transcript in the same way, so each later
  // Saw can find only lines written since the previous look.
  Lines();
  ad->Show();
  ASSERT_TRUE(sdk.OnScreen());
  EXPECT_EQ(sdk.OnScreen()->name, "interstitial#1");
  EXPECT_TRUE(Saw("ads screen interstitial#1 up"));
  // Showing uses up the load at once, before the ad has closed.
  EXPECT_FALSE(ad->IsLoaded());
  // The ad is on screen as soon as Show returns, but its opening event waits for this frame.
  Frames(1);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"loaded", "opening"}));
  // One frame and 1.9 s make about 1.92 s, still under the 2 s delay; another 0.2 s passes it.
  RunSeconds(1.9);
  EXPECT_TRUE(sdk.OnScreen());
  RunSeconds(0.2);
  EXPECT_FALSE(sdk.OnScreen());
  EXPECT_TRUE(Saw("ads screen interstitial#1 down"));
  EXPECT_EQ(seen.events, (std::vector<std::string>{"loaded", "opening", "closed"}));

  ad->Show();  // a shown ad does not show again
  // The refusal also arrives as an event, so it too needs a frame.
  Frames(1);
  EXPECT_FALSE(sdk.OnScreen());
  EXPECT_TRUE(Saw("ads event interstitial#1 failed to show: The ad has already been shown."));
}

TEST_F(AdsStandInTest, AnAdThatWaitsForThePlayerClosesWhenThePlayerClosesIt) {
  // With no delay set the ad never closes itself; the 60 s below show that it waits.
  sdk.Config().closeAfter.reset();
  Seen seen;
  auto ad = Loaded(sdk.CreateInterstitial(kTestInterstitialUnit), Record(seen));
  ad->Show();
  RunSeconds(60);
  ASSERT_TRUE(sdk.OnScreen());
  // Returns whether there was an ad to close, so the second call gives false. The screen is clear
  // at once, while the closed event comes with the next frame.
  EXPECT_TRUE(sdk.CloseOnScreen());
  EXPECT_FALSE(sdk.OnScreen());
  EXPECT_FALSE(sdk.CloseOnScreen());
  Frames(1);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdsStandInTest, OneFullScreenAdAtATimeAndNoneBeforeItLoaded) {
  auto first = sdk.CreateInterstitial(kTestInterstitialUnit);
  auto second = sdk.CreateInterstitial(kTestInterstitialUnit);
  // Shown before any load. The ad refuses but is not spoilt, and it loads and shows normally
  // further down.
  first->Show();
  Frames(1);
  EXPECT_TRUE(Saw("ads event interstitial#1 failed to show: The ad is not ready."));
  first->Load(Request{});
  second->Load(Request{});
  RunSeconds(1.1);
  first->Show();
  // Refused because the first ad holds the screen. The refusal does not use up the second ad's
  // load.
  second->Show();
  Frames(1);
  EXPECT_EQ(sdk.OnScreen()->name, "interstitial#1");
  EXPECT_TRUE(Saw("ads event interstitial#2 failed to show: Another full-screen ad is on screen."));
  EXPECT_TRUE(second->IsLoaded());  // still good for later
}

// The reward word is passed to the reward setting as it stands, and events is the whole sequence
// expected after it.
struct RewardCase {
  const char* name;
  const char* reward;
  std::vector<std::string> events;
};

class AdsStandInReward : public AdsStandInTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AdsStandInReward, TheRewardComesBeforeTheCloseOnlyWhenWatchedToTheEnd) {
  ASSERT_EQ(ApplySetting({"reward", GetParam().reward}, sdk.Config()), "");
  Seen seen;
  auto ad = Loaded(sdk.CreateRewarded(kTestRewardedUnit), RecordRewarded(seen));
  ad->Show();
  // Long enough for the ad to run its time and close itself, so the list is complete when it is
  // compared.
  RunSeconds(2.1);
  EXPECT_EQ(seen.events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsStandInReward,
    ::testing::Values(RewardCase{"Earned", "earned", {"loaded", "opening", "reward", "closed"}},
                      RewardCase{"ClosedEarly", "early", {"loaded", "opening", "closed"}}),
    [](const auto& c) { return std::string(c.param.name); });

// Whatever closes an ad, and however soon, its opening events come first.
enum class Closing { ByItselfAtOnce, ByThePlayerAtOnce };

struct OpeningCase {
  Format format;
  Closing closing;
  std::vector<std::string> events;  // the ad's own events, in order
};

// GoogleTest finds this function by its name and uses it to describe the case in its output.
void PrintTo(const OpeningCase& c, std::ostream* out) {
  *out << FormatWord(c.format)
       << (c.closing == Closing::ByItselfAtOnce ? ", closing itself" : ", closed by the player");
}

// Shows one ad of any format and stops before the next frame, so that a test can close it before
// its opening event has gone out.
class AdsStandInOpensFirst : public AdsStandInTest,
                             public ::testing::WithParamInterface<OpeningCase> {
 protected:
  // Puts a loaded ad of `format` (or a banner's page) on screen; the ad is kept in `held`.
  void ShowOne(Format format) {
    // Interstitials and rewarded ads are created first and then loaded. The rewarded interstitial
    // and the app-open ad exist for the caller only once their load callback delivers them.
    switch (format) {
      case Format::Interstitial: {
        auto ad = Loaded(sdk.CreateInterstitial(kTestInterstitialUnit), {});
        ad->Show();
        held = ad;
        return;
      }
      case Format::Rewarded: {
        auto ad = Loaded(sdk.CreateRewarded(kTestRewardedUnit), {});
        ad->Show();
        held = ad;
        return;
      }
      case Format::RewardedInterstitial: {
        std::shared_ptr<RewardedInterstitial> ad;
        sdk.LoadRewardedInterstitial(kTestRewardedInterstitialUnit, Request{},
                                     [&](auto loaded, const auto&) { ad = loaded; });
        // The callback writes to the local pointer by reference, so the load has to be answered
        // before this block ends.
        RunSeconds(1.1);
        ad->Show({});
        held = ad;
        return;
      }
      case Format::AppOpen: {
        std::shared_ptr<AppOpen> ad;
        sdk.LoadAppOpen(kTestAppOpenUnit, Orientation::Landscape, Request{},
                        [&](auto loaded, const auto&) { ad = loaded; });
        RunSeconds(1.1);
        ad->Show();
        held = ad;
        return;
      }
      case Format::Banner: {
        auto banner =
            Loaded(sdk.CreateBanner(kTestBannerUnit, BannerSize::Standard, BannerPlace::Top), {});
        // A banner does not take the screen itself. Tapping it opens its page, which does, and the
        // tap works only because Loaded has already waited for the banner to become visible.
        sdk.TapBanner(BannerPlace::Top);
        held = banner;
        return;
      }
      case Format::Native:
        break;
    }
    // FAIL returns from the function it stands in, which must return void. That is why ShowOne
    // hands its ad over through a member.
    FAIL() << "a native ad never goes on screen";
  }

  // Keeps the shown ad alive after ShowOne returns. A shared pointer to void can hold any of the
  // ad types and still destroys each one correctly.
  std::shared_ptr<void> held;
};

TEST_P(AdsStandInOpensFirst, TheOpeningEventsComeBeforeTheClosingOnes) {
  const OpeningCase& c = GetParam();
  // Set before the show. With a delay of 0 the ad is due to close as soon as the world steps
  // again.
  if (c.closing == Closing::ByItselfAtOnce) sdk.Config().closeAfter = 0.0;
  if (c.closing == Closing::ByThePlayerAtOnce) sdk.Config().closeAfter.reset();
  ShowOne(c.format);
  // Holds even with a delay of 0, because no frame has run since the show.
  ASSERT_TRUE(sdk.OnScreen());
  const std::string word = FormatWord(c.format);
  // Drops the lines of the load and of the show, so that only what follows is collected.
  Lines();
  // Closes before any frame has raised the opening event. The SDK still has to deliver opening
  // first and closed after it.
  if (c.closing == Closing::ByThePlayerAtOnce) sdk.CloseOnScreen();
  Frames(2);
  EXPECT_FALSE(sdk.OnScreen());
  std::vector<std::string> events;  // the ad's own events, without their names
  for (const std::string& line : Lines()) {
    // For "ads event interstitial#1 opening" the search for a space begins just after the # and
    // finds the one behind the 1, which leaves "opening". The # in the prefix also keeps a
    // format's word from matching a longer word that starts with it.
    const std::string start = "ads event " + word + "#";
    if (line.rfind(start, 0) == 0) events.push_back(line.substr(line.find(' ', start.size()) + 1));
  }
  EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsStandInOpensFirst, ::testing::ValuesIn([] {
      // The events expected of each format. They are the same for both ways of closing, so the
      // five formats make ten cases. The formats that are delivered loaded say presented and
      // dismissed where the others say opening and closed.
      const std::vector<std::pair<Format, std::vector<std::string>>> formats{
          {Format::Banner, {"opening", "closed"}},  // the banner's page
          {Format::Interstitial, {"opening", "closed"}},
          {Format::Rewarded, {"opening", "earned reward coins 10", "closed"}},
          {Format::RewardedInterstitial,
           {"presented", "paid 1000 USD", "earned reward coins 10", "dismissed"}},
          {Format::AppOpen, {"presented", "impression", "dismissed"}}};
      std::vector<OpeningCase> cases;
      for (const auto& [format, events] : formats) {
        for (Closing closing : {Closing::ByItselfAtOnce, Closing::ByThePlayerAtOnce}) {
          cases.push_back({format, closing, events});
        }
      }
      return cases;
    }()),
    [](const auto& c) {
      std::string name = FormatWord(c.param.format);
      // Test names may not contain hyphens, so app-open becomes appopen before the way of closing
      // is added.
      std::erase(name, '-');
      return name +
             (c.param.closing == Closing::ByItselfAtOnce ? "ClosingItself" : "ClosedByPlayer");
    });

TEST_F(AdsStandInTest, AShowFailureRuleFailsTheShowWithItsMessage) {
  ASSERT_EQ(ApplySetting({"show-fail", "rewarded", "Timed", "out."}, sdk.Config()), "");
  Seen seen;
  auto ad = Loaded(sdk.CreateRewarded(kTestRewardedUnit), RecordRewarded(seen));
  ad->Show();
  // The rule is applied inside Show, so the ad never reaches the screen. Only the event with the
  // message waits for the next frame.
  EXPECT_FALSE(sdk.OnScreen());
  Frames(1);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"loaded", "failed to show"}));
  EXPECT_EQ(seen.showError->message, "Timed out.");
}

TEST_F(AdsStandInTest, ADestroyedAdRaisesNothingMoreAndRefusesCalls) {
  Seen seen;
  auto ad = sdk.CreateInterstitial(kTestInterstitialUnit);
  ad->SetEvents(Record(seen));
  ad->Load(Request{});
  // Destroyed while its load is still under way. The 2 s that follow outlast the latency, so an
  // answer that was still going to be raised would have appeared.
  ad->Destroy();
  RunSeconds(2);
  EXPECT_TRUE(seen.events.empty());
  Lines();
  // The refusal is written to the transcript during the call, so no frame is needed before looking
  // for it.
  ad->Load(Request{});
  EXPECT_TRUE(Saw("ads call interstitial#1 load refused: the ad was destroyed"));
}

TEST_F(AdsStandInTest, ADestroyedAdOnScreenStaysUpUntilClosedButRaisesNoClose) {
  Seen seen;
  auto ad = Loaded(sdk.CreateInterstitial(kTestInterstitialUnit), Record(seen));
  ad->Show();
  // Destroyed in the same frame as the show, before its opening event was raised. Neither opening
  // nor closed is delivered, which leaves only the loaded event from before. The ad itself still
  // runs its time on the screen.
  ad->Destroy();
  EXPECT_TRUE(sdk.OnScreen());
  RunSeconds(2.1);
  EXPECT_FALSE(sdk.OnScreen());
  EXPECT_EQ(seen.events, (std::vector<std::string>{"loaded"}));
}

TEST_F(AdsStandInTest, ANativeAdArrivesOnTheSdksThreadAndAFailureOnTheMainThread) {
  const std::thread::id main = std::this_thread::get_id();
  std::mutex mutex;  // the loaded handler runs on the SDK's thread
  std::thread::id loadedOn;
  std::shared_ptr<NativeAd> delivered;
  std::thread::id failedOn;
  std::optional<LoadError> failure;
  NativeLoader::Events events;
  // Writes under the lock because the test reads the same variables from the main thread.
  events.loaded = [&](std::shared_ptr<NativeAd> ad) {
    std::lock_guard lock(mutex);
    loadedOn = std::this_thread::get_id();
    delivered = std::move(ad);
  };
  // Needs no lock: a failure is raised on the main thread, inside the steps that the test itself
  // runs.
  events.failedToLoad = [&](const LoadError& e) {
    failedOn = std::this_thread::get_id();
    failure = e;
  };
  auto loader = sdk.CreateNativeLoader(kTestNativeUnit);
  loader->SetEvents(events);
  loader->Load(Request{});
  RunSeconds(1.1);
  {
    // Taken only after the wait, so the SDK's thread is free to deliver during it. The scope ends
    // before the second load.
    std::lock_guard lock(mutex);
    ASSERT_TRUE(delivered);
    EXPECT_NE(loadedOn, main);
    EXPECT_FALSE(delivered->Headline().empty());
    EXPECT_FALSE(delivered->IconTexture().name.empty());
  }

  // The rule covers the whole format, so the same unit that was filled above now fails.
  ApplySetting({"fail", "native"}, sdk.Config());
  auto failing = sdk.CreateNativeLoader(kTestNativeUnit);
  failing->SetEvents(events);
  failing->Load(Request{});
  RunSeconds(1.1);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failedOn, main);
  // ToString adds the code in brackets after the message.
  EXPECT_EQ(failure->ToString(), "No fill. (code 3)");
}

TEST_F(AdsStandInTest, ABannerIsVisibleOnceLoadedUnlessHiddenAndItsPageOpensWhenTapped) {
  std::vector<std::string> events;
  auto banner = sdk.CreateBanner(kTestBannerUnit, BannerSize::Standard, BannerPlace::Top);
  banner->SetEvents({[&] { events.push_back("loaded"); },
                     [&](const LoadError&) { events.push_back("failed"); },
                     [&] { events.push_back("opening"); }, [&] { events.push_back("closed"); }});
  banner->Load(Request{});
  // The banner is listed before its load is answered, but it is not visible yet and a tap on its
  // place finds nothing.
  ASSERT_EQ(sdk.Banners().size(), 1u);
  EXPECT_FALSE(sdk.Banners()[0].visible);
  EXPECT_FALSE(sdk.TapBanner(BannerPlace::Top));
  RunSeconds(1.1);
  EXPECT_TRUE(sdk.Banners()[0].visible);
  // Hiding a loaded banner keeps it in the list and makes it deaf to taps; Show brings it back
  // without another load.
  banner->Hide();
  EXPECT_FALSE(sdk.Banners()[0].visible);
  EXPECT_FALSE(sdk.TapBanner(BannerPlace::Top));
  banner->Show();
  EXPECT_TRUE(sdk.TapBanner(BannerPlace::Top));
  EXPECT_EQ(sdk.OnScreen()->name, "banner#1 page");
  // Lets the opening event out before the page is closed.
  Frames(1);
  sdk.CloseOnScreen();
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
  banner->Destroy();
  EXPECT_TRUE(sdk.Banners().empty());
}

TEST_F(AdsStandInTest, RewardedInterstitialAndAppOpenAdsAreDeliveredLoadedOrWithAnError) {
  std::shared_ptr<RewardedInterstitial> rewardedInterstitial;
  std::shared_ptr<AppOpen> appOpen;
  std::optional<LoadError> appOpenError;
  sdk.LoadRewardedInterstitial(kTestRewardedInterstitialUnit, Request{},
                               [&](auto ad, const auto&) { rewardedInterstitial = ad; });
  // Set while the rewarded interstitial is still loading. It names only app-open, so the first
  // load is still filled.
  ApplySetting({"fail", "app-open", "Nope."}, sdk.Config());
  sdk.LoadAppOpen(kTestAppOpenUnit, Orientation::Portrait, Request{},
                  [&](auto ad, const auto& error) {
                    appOpen = ad;
                    appOpenError = error;
                  });
  // This is the test's first app-open ad but its number is 2: the rewarded interstitial took 1, so
  // the count runs across formats.
  EXPECT_TRUE(Saw("ads call app-open#2 load ads-test/app-open portrait"));
  RunSeconds(1.1);
  ASSERT_TRUE(rewardedInterstitial);
  EXPECT_FALSE(appOpen);
  // The callback gets either an ad or an error. Here the pointer is null and the error holds the
  // rule's message.
  ASSERT_TRUE(appOpenError);
  EXPECT_EQ(appOpenError->message, "Nope.");

  std::vector<std::string> events;
  rewardedInterstitial->SetEvents({[&](const ShowError&) { events.push_back("failed"); },
                                   [&] { events.push_back("presented"); },
                                   [&] { events.push_back("dismissed"); },
                                   [&](const PaidValue&) { events.push_back("paid"); }});
  // The reward handler is given to Show, while the ad's other handlers are set through SetEvents.
  rewardedInterstitial->Show([&](const Reward&) { events.push_back("reward"); });
  RunSeconds(2.1);
  EXPECT_EQ(events, (std::vector<std::string>{"presented", "paid", "reward", "dismissed"}));
}

TEST_F(AdsStandInTest, EveryInitialiseIsAnsweredAfterTheInitLatency) {
  sdk.Config().initLatency = 0.5;
  int answers = 0;
  sdk.Initialize([&](const InitStatus&) { ++answers; });
  // Asked again before the first answer is out. Each call gets its own answer: none at 0.4 s, both
  // by 0.6 s.
  sdk.Initialize([&](const InitStatus&) { ++answers; });
  RunSeconds(0.4);
  EXPECT_EQ(answers, 0);
  RunSeconds(0.2);
  EXPECT_EQ(answers, 2);
}

}  // namespace
}  // namespace ads_sdk
