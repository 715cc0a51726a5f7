// The runner in process, on a small scene of its own: taps against the ad layer, and the log
// lines it keeps for `expect log`.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameSession.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "core/GameManager.h"
#include "platform/ads_sdk/TestUnits.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Two buttons on a canvas: one in the bottom-left corner, where the game's large banner goes,
// and one in the middle of the screen.
constexpr char kMenu[] = R"({"objects": [
  {"name": "Canvas", "behaviours": [{"type": "Canvas"}], "children": [
    {"name": "Corner", "behaviours": [
      {"type": "RectLayout", "fields": {"anchor": "BottomLeft", "x": 40, "y": 40, "width": 160, "height": 80}},
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "Middle", "behaviours": [
      {"type": "RectLayout", "fields": {"anchor": "Center", "width": 160, "height": 80}},
      {"type": "Image"}, {"type": "Button"}]}]}]})";

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::GameManager::ResetInstanceForTests();
    root_ = fs::temp_directory_path() / ("runner-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "scenes");
    std::ofstream(root_ / "scenes/build.json") << R"({"scenes": ["Menu"]})";
    std::ofstream(root_ / "scenes/Menu.json") << kMenu;
    Options options;
    options.scenes = root_ / "scenes";
    options.settings = root_ / "settings.sqlite";
    options.adsSettings = {{"latency", "load", "0"}};
    std::vector<std::string> errors;
    session_ = GameSession::Start(options, transcript_, errors);
    ASSERT_TRUE(session_) << (errors.empty() ? "" : errors.front());
  }
  void TearDown() override {
    session_.reset();
    fs::remove_all(root_);
  }

  // Runs `text` and returns "" when it held, else the failure.
  std::string Run(const std::string& text) {
    std::string error;
    const auto script = ParseScript(text, error);
    if (!script) return "bad script: " + error;
    ScriptRunner runner(*session_, std::nullopt);
    return runner.Run(*script) == ScriptRunner::Outcome::Held ? "" : runner.Failure();
  }

  void ShowBanner(ads_sdk::BannerPlace place) {
    banners_.push_back(session_->Ads().CreateBanner(ads_sdk::kTestBannerUnit,
                                                    ads_sdk::BannerSize::MediumRectangle, place));
    banners_.back()->Load(ads_sdk::Request{});
    ASSERT_EQ(Run("frames 2\n"), "");
  }

  fs::path root_;
  std::ostringstream transcript_;
  std::unique_ptr<GameSession> session_;
  std::vector<std::shared_ptr<ads_sdk::Banner>> banners_;
};

TEST_F(ScriptRunnerTest, ATapOnAButtonUnderAShownBannerFailsNamingTheBanner) {
  ASSERT_EQ(Run("tap Corner\n"), "");
  ShowBanner(ads_sdk::BannerPlace::BottomLeft);
  ASSERT_EQ(Run("expect banner bottom-left visible\n"), "");
  EXPECT_EQ(Run("frames 1\ntap Corner\n"),
            "line 2: the button 'Corner' is under the banner at bottom-left");
  EXPECT_EQ(Run("tap Middle\n"), "") << "a button clear of the banner is tapped";
  banners_.back()->Hide();
  EXPECT_EQ(Run("tap Corner\n"), "") << "a hidden banner covers nothing";
}

TEST_F(ScriptRunnerTest, AFullScreenAdCoversEveryButton) {
  ShowBanner(ads_sdk::BannerPlace::Top);
  ASSERT_EQ(Run("ads tap top\n"), "");  // the banner's page goes full screen
  EXPECT_EQ(Run("tap Middle\n"),
            "line 1: the button 'Middle' is under the full-screen ad on screen");
  EXPECT_EQ(Run("ads close\ntap Middle\n"), "");
}

// A line logged every frame: the runner keeps what the next `expect log` needs, and the session
// lets go of every line once it is in the transcript.
TEST_F(ScriptRunnerTest, LogLinesAreWatchedForTheNextExpectationAndNotPiledUp) {
  int frame = 0;
  session_->World().AddSystem(engine::World::Phase::FrameBegin,
                              [&] { session_->GetLog().Info("frame " + std::to_string(++frame)); });
  EXPECT_EQ(Run("frames 3000\nexpect log frame 2\nframes 2\nexpect log frame 3002\n"), "");
  EXPECT_TRUE(session_->GetLog().TakeLines().empty()) << "the log keeps nothing after a frame";

  const std::string failure = Run("frames 500\nexpect log frame 2\n");
  EXPECT_NE(failure.find(
                "line 2: expected the log line \"frame 2\" since the last check, found 500 lines, "
                "the last 8: \"frame 3495\""),
            std::string::npos)
      << failure;
  EXPECT_NE(failure.find("\"frame 3502\""), std::string::npos) << failure;
  EXPECT_EQ(Run("frames 1\nexpect log frame 3503\nexpect log frame 3503\n"),
            "line 3: expected the log line \"frame 3503\" since the last check, found no log line")
      << "a line counts for one check only";
}

TEST_F(ScriptRunnerTest, TheSessionDropsLogLinesWhenNoScriptWatches) {
  session_->GetLog().Info("written before a frame");
  session_->Frame();
  EXPECT_TRUE(session_->GetLog().TakeLines().empty());
  EXPECT_NE(transcript_.str().find("log info: written before a frame"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ALimitOfZeroSecondsRunsNoFrame) {
  std::string error;
  const auto script = ParseScript("frames 1\n", error);
  ScriptRunner runner(*session_, 0.0);
  EXPECT_EQ(runner.Run(*script), ScriptRunner::Outcome::Stopped);
  EXPECT_EQ(session_->World().Time().frame, 0u);
}

}  // namespace
}  // namespace app
