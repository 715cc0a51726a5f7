// A full-screen ad is an activity of its own, as on a phone: the session does not step the world
// under it (no game time, physics or frames), real time and the ads SDK go on, the game steps
// again once the ad is gone, and the back key from every hand is the ad's.

#include <gtest/gtest.h>

#include <sstream>

#include "SceneFilesSession.h"
#include "app/GameSession.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "core/GameManager.h"
#include "platform/ads_sdk/TestUnits.h"

namespace app {
namespace {

// A ball that falls from 10 m: physics moves it in every frame the world steps.
constexpr char kDrop[] = R"({"objects": [
  {"name": "Ball", "position": [0, 10, 0], "behaviours": [
    {"type": "SphereCollider", "fields": {"radius": 0.5}},
    {"type": "Body", "fields": {"mass": 1}}]}]})";

class AdCoverPauseTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session_) << files_.error; }

  // Runs `text` and returns "" when it held, else the failure.
  std::string Run(const std::string& text) {
    std::string error;
    const auto script = ParseScript(text, error);
    if (!script) return "bad script: " + error;
    ScriptRunner runner(*session_, std::nullopt);
    return runner.Run(*script) == ScriptRunner::Outcome::Held ? "" : runner.Failure();
  }

  // An interstitial loaded and shown between two frames, counting its opening and closing.
  void ShowInterstitial() {
    ad_ = session_->Ads().CreateInterstitial(ads_sdk::kTestInterstitialUnit);
    ad_->SetEvents({nullptr, nullptr, [this] { ++opened_; }, [this] { ++closed_; }});
    ad_->Load(ads_sdk::Request{});
    ASSERT_EQ(Run("frames 2\n"), "");
    ASSERT_TRUE(ad_->IsLoaded());
    ad_->Show();
    ASSERT_EQ(Run("expect ad interstitial\n"), "");
  }

  float BallHeight() { return session_->World().Find("Ball")->GetTransform().Position().y; }
  const input::Input& Keys() { return session_->GetInput(); }
  size_t Line(const std::string& text) const { return transcript_.str().find(text); }

  SceneFilesSession files_{{{"Drop", kDrop}}, {{"latency", "load", "0"}, {"close-after", "1"}}};
  std::ostringstream& transcript_ = files_.transcript;
  std::unique_ptr<GameSession>& session_ = files_.session;
  std::shared_ptr<ads_sdk::Interstitial> ad_;
  int opened_ = 0;
  int closed_ = 0;
};

TEST_F(AdCoverPauseTest, UnderTheAdTheWorldStandsStillWhileRealTimeAndTheAdsSdkGoOn) {
  ASSERT_EQ(Run("frames 30\n"), "");
  ShowInterstitial();
  const engine::Clock before = session_->World().Time();
  const float height = BallHeight();
  ASSERT_LT(height, 10.0f) << "the ball falls while the world steps";

  ASSERT_EQ(Run("frames 30\nexpect ad interstitial\n"), "") << "frames under the ad count";
  const engine::Clock under = session_->World().Time();
  EXPECT_EQ(under.frame, before.frame);
  EXPECT_EQ(under.time, before.time);
  EXPECT_EQ(under.fixedTime, before.fixedTime);
  EXPECT_NEAR(under.realTime, before.realTime + 0.5, 1e-3);
  EXPECT_EQ(BallHeight(), height);
  EXPECT_EQ(opened_, 1) << "the ads SDK answers under its ad";

  // The ad closes itself after 1 s of real time; the world steps from the next frame on.
  ASSERT_EQ(Run("wait 0.6\nexpect ad none\n"), "");
  EXPECT_EQ(closed_, 1);
  const engine::Clock after = session_->World().Time();
  EXPECT_GT(after.frame, before.frame);
  EXPECT_LT(after.frame, before.frame + 36) << "no frame is made up for the ad's time";
  EXPECT_NEAR(after.time - before.time, static_cast<double>(after.frame - before.frame) / 60.0,
              1e-3);
  EXPECT_LT(BallHeight(), height);

  const size_t up = Line("ads screen interstitial#");
  const size_t pause = Line("device pause: ads interstitial#");
  const size_t down = Line("ads screen interstitial#1 down");
  const size_t resume = Line("device resume: ads interstitial#1 is closed");
  ASSERT_NE(pause, std::string::npos) << transcript_.str();
  ASSERT_NE(resume, std::string::npos) << transcript_.str();
  EXPECT_LT(up, pause);
  EXPECT_LT(pause, down);
  EXPECT_LT(down, resume);
}

// Each ad pauses the game and resumes it once, however long it stays up.
TEST_F(AdCoverPauseTest, EachAdInTurnPausesAndResumesTheGameOnce) {
  for (int ad = 0; ad < 2; ++ad) {
    ShowInterstitial();
    ASSERT_EQ(Run("wait 1.5\nexpect ad none\n"), "");
  }
  const std::string text = transcript_.str();
  auto count = [&text](const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("device pause: "), 2u) << text;
  EXPECT_EQ(count("device resume: "), 2u) << text;
  EXPECT_EQ(count("device resume: ads interstitial#2 is closed"), 1u) << text;
}

// Each hand the back key comes from: a quick press, a controller's B, the engine key held and let
// go over two frames.
class AdCoverBackKey : public AdCoverPauseTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(AdCoverBackKey, ClosesTheAdAndReachesNothingElse) {
  ASSERT_EQ(Run("ads close-after player\n"), "");
  ShowInterstitial();
  ASSERT_EQ(Run("frames 3\n"), "");
  const uint64_t frame = session_->World().Time().frame;

  ASSERT_EQ(Run(GetParam()), "");
  EXPECT_EQ(Run("expect ad none\n"), "");
  EXPECT_GT(session_->World().Time().frame, frame) << "the game steps once the ad is closed";
  EXPECT_FALSE(Keys().KeyHeld("Escape"));
  EXPECT_FALSE(Keys().KeyWentDown("Escape"));
  EXPECT_FALSE(Keys().KeyWentUp("Escape"));
  ASSERT_EQ(Run("frames 1\n"), "");
  EXPECT_FALSE(Keys().KeyWentUp("Escape")) << "nor a release of a key the game never saw go down";
  EXPECT_NE(Line("device back key: closes ads interstitial#1"), std::string::npos)
      << transcript_.str();

  // With no ad up the same hand's back key is the game's again.
  ASSERT_EQ(Run(GetParam()), "");
  EXPECT_TRUE(Keys().KeyWentDown("Escape"));
}

INSTANTIATE_TEST_SUITE_P(Hands, AdCoverBackKey,
                         ::testing::Values("press Escape\n", "pad B\n",
                                           "key Escape down\nframes 1\nkey Escape up\n"));

// A key other than the back key goes on reaching the engine under the ad, so one let go there
// is not held when the game resumes; what was pressed and let go under the ad is not the game's.
TEST_F(AdCoverPauseTest, OtherKeysFollowTheHandsUnderTheAdButTheirPressesThereAreNotTheGames) {
  ASSERT_EQ(Run("ads close-after player\nkey W down\nframes 1\n"), "");
  ShowInterstitial();
  ASSERT_EQ(Run("key W up\nframes 1\npress Space\nframes 1\nads close\nframes 1\n"), "");
  EXPECT_FALSE(Keys().KeyHeld("W"));
  EXPECT_FALSE(Keys().KeyWentUp("W"));
  EXPECT_FALSE(Keys().KeyWentDown("Space"));
}

}  // namespace
}  // namespace app
