// The window losing the focus in the middle of a land level: the level waits on its pause menu.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/GameSession.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "core/GameManager.h"
#include "desktop/DesktopEvents.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A land level in play, a second after OK, with the window's events.
class DesktopFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    game::GameManager::ResetInstanceForTests();
    fs::remove_all(root_);
    fs::create_directories(root_);
    Options options;
    options.settings = root_ / "settings.sqlite";
    session_ = GameSession::Start(options, transcript_, errors_);
    ASSERT_TRUE(session_) << (errors_.empty() ? "" : errors_.front());
    events_ = std::make_unique<DesktopEvents>(*session_);
    Run("set setting Policy 1\nset state Mode 1\nload Land\nwait 1\ntap Popups/Story/OK\n"
        "wait 0.6\nexpect timescale 1\n");
  }
  void TearDown() override {
    events_.reset();
    session_.reset();
    fs::remove_all(root_);
    SDL_Quit();
  }

  void Run(const std::string& text) {
    std::string error;
    const auto script = ParseScript(text, error);
    ASSERT_TRUE(script) << error;
    ScriptRunner runner(*session_, std::nullopt);
    ASSERT_EQ(runner.Run(*script), ScriptRunner::Outcome::Held) << runner.Failure();
  }
  void LoseFocus() {
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events_->Handle(lost);
  }

 private:
  const fs::path root_ =
      fs::temp_directory_path() / ("desktop-focus-" + std::to_string(::getpid()));
  std::ostringstream transcript_;
  std::vector<std::string> errors_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<DesktopEvents> events_;
};

TEST_F(DesktopFocus, ALevelInPlayGoesToItsPauseMenuWhenTheWindowLosesTheFocus) {
  LoseFocus();
  Run("expect active Popups/PauseMenu\nexpect timescale 0\n");
  LoseFocus();
  Run("frames 2\nexpect active Popups/PauseMenu\n");
}

// The break's last step runs the clock again, so the pause menu waits for it.
TEST_F(DesktopFocus, AFocusLostDuringAnAdBreakPausesTheLevelOnceTheBreakEnds) {
  Run("set field TimeAdHandler TimeAdHandler.timeCounter 1.5\nwait 0.6\n"
      "expect field TimeAdHandler TimeAdHandler.showAd true\n");
  LoseFocus();
  Run("expect inactive Popups/PauseMenu\nwait 1.5\nexpect active LoadingAd\n"
      "expect inactive Popups/PauseMenu\nwait 8\n"
      "expect field TimeAdHandler TimeAdHandler.showAd false\nexpect active Popups/PauseMenu\n"
      "expect timescale 0\n");
}

}  // namespace
}  // namespace app
