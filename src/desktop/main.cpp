/*
 * Parses the command line, loads any script, then picks a way to run: the desktop when there is a
 * display or a screenshot is asked for, otherwise a headless session. Bad options or a bad script
 * end the program before either starts. In the headless path a script takes precedence over the
 * bot, and the bot over a timed run. The exit status tells how the run ended.
 */
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "desktop/Desktop.h"
#include "desktop/Window.h"

namespace {

// Exit statuses; kBadInput is also returned when the headless session does not start or --window
// finds no display.
constexpr int kHeld = 0;
constexpr int kFailed = 1;
constexpr int kBadInput = 2;
constexpr int kSettingsLost = 3;
constexpr double kDemoSeconds = 5.0;

std::optional<app::Script> LoadScript(const std::filesystem::path& path) {
  // A folder opens as an empty stream: it would run as a script that does nothing.
  std::error_code ec;
  // With an error code instead of an exception, a missing path just yields false here and is
  // reported after the failed open below.
  if (std::filesystem::is_directory(path, ec)) {
    std::cerr << "game: the script " << path.string() << " is a folder, not a file\n";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the fail bit on text, not on in, so it passes the check below and reaches
  // ParseScript as an empty string.
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    std::cerr << "game: cannot read the script " << path.string() << "\n";
    return std::nullopt;
  }
  std::string error;
  auto script = app::ParseScript(text.str(), error);
  if (!script) std::cerr << "game: " << path.string() << ":" << error << "\n";
  return script;
}

// Runs the script, the bot or the demo in the headless session; the exit status.
int RunHeadless(app::GameSession& session, const app::Options& options,
                const std::optional<app::Script>& script) {
  app::ScriptRunner runner(session, options.seconds);
  if (!script && options.autoplay) {
    runner.RunAutoplay();
    return kHeld;
  }
  if (!script) {
    runner.RunSeconds(options.seconds.value_or(kDemoSeconds));
    return kHeld;
  }
  if (runner.Run(*script) == app::ScriptRunner::Outcome::Failed) {
    // Flushed first so that the script's output appears before the failure message when both go to
    // one terminal.
    std::cout << std::flush;
    std::cerr << "game: " << options.script->string() << ": " << runner.Failure() << "\n";
    return kFailed;
  }
  return kHeld;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "game: " << error << "\n";
    return kBadInput;
  }
  if (options->help) {
    std::cout << app::HelpText();
    return kHeld;
  }
  std::optional<app::Script> script;
  if (options->script && !(script = LoadScript(*options->script))) return kBadInput;

  if (!options->headless) {
    // A screenshot needs no display: it is drawn offscreen.
    if (app::DisplayAvailable() || options->screenshot) return app::RunDesktop(*options, script);
    if (options->window) {
      std::cerr << "game: --window needs a display, and DISPLAY and WAYLAND_DISPLAY are unset\n";
      return kBadInput;
    }
    std::cerr << "game: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless\n";
  }

  std::vector<std::string> errors;
  auto session = app::GameSession::Start(*options, std::cout, errors);
  if (!session) {
    for (const std::string& e : errors) std::cerr << "game: " << e << "\n";
    return kBadInput;
  }

  // Kept until Close has run, which happens whatever the status. A failed script stays 1 even if
  // Close fails too; only a run that held turns into 3.
  const int status = RunHeadless(*session, *options, script);
  // A run that otherwise held still fails when it lost progress.
  return session->Close() || status != kHeld ? status : kSettingsLost;
}
