// The window losing the focus in the middle of a land level: the level waits on its pause menu.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/DesktopEvents.h"
#include "app/GameSession.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "core/GameManager.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Runs a piece of script on a live session, so a test can act between two pieces. The assertions
// leave only this helper; the calling test goes on after a failure here.
void RunScript(GameSession& session, const std::string& text) {
  std::string error;
  const auto script = ParseScript(text, error);
  ASSERT_TRUE(script) << error;
  ScriptRunner runner(session, std::nullopt);
  ASSERT_EQ(runner.Run(*script), ScriptRunner::Outcome::Held) << runner.Failure();
}

TEST(DesktopFocus, ALevelInPlayGoesToItsPauseMenuWhenTheWindowLosesTheFocus) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  game::GameManager::ResetInstanceForTests();
  const fs::path root = fs::temp_directory_path() / ("desktop-focus-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  Options options;
  options.settings = root / "settings.sqlite";
  std::ostringstream transcript;
  std::vector<std::string> errors;
  {
    auto session = GameSession::Start(options, transcript, errors);
    ASSERT_TRUE(session) << (errors.empty() ? "" : errors.front());
    DesktopEvents events(*session);
    // Gets past the policy and the story panel until time runs. The closing expectation matters:
    // the story panel also stops time, so a pause seen later would otherwise prove nothing.
    RunScript(*session,
              "set setting Policy 1\nset state Mode 1\nload Land\nwait 1\ntap Popups/Story/OK\n"
              "wait 0.6\nexpect timescale 1\n");
    // The event is made by hand and passed straight to the handler, so no real window has to lose
    // the focus.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events.Handle(lost);
    RunScript(*session, "expect active Popups/PauseMenu\nexpect timescale 0\n");
    // A second loss while paused must leave the menu open, not toggle it shut; two frames give a
    // wrong change time to show.
    events.Handle(lost);
    RunScript(*session, "frames 2\nexpect active Popups/PauseMenu\n");
  }
  fs::remove_all(root);
  SDL_Quit();
}

}  // namespace
}  // namespace app
