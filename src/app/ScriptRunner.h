#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/GameSession.h"
#include "app/LogWatch.h"
#include "app/Script.h"
#include "app/Tap.h"

namespace app {

// Runs a checked script against a session. Time passes only inside `wait` and `frames` (and the one
// frame a `press` or `pad` holds). What each command does is in the table of verbs (ScriptVerbs.h);
// the runner holds what they share.
class ScriptRunner {
 public:
  enum class Outcome { Held, Failed, Stopped };  // Stopped: the time limit or a quit came first

  // Stops once `secondsLimit` seconds of real time have run (0: before the first frame);
  // nullopt: no limit.
  ScriptRunner(GameSession& session, std::optional<double> secondsLimit);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs every command in order and stops at the first expectation that fails.
  Outcome Run(const Script& script);
  // Runs frames for `seconds` of real time (0 to kLongestSeconds), or until the time limit or
  // a quit. False when it stopped early.
  bool RunSeconds(double seconds);
  bool RunFrames(long long frames);
  // Runs frames until the autoplay bot has won the campaign, or until the time limit or a quit.
  void RunAutoplay();
  // "line LINE: what was expected, what was found" for the failed command.
  const std::string& Failure() const { return failure_; }

  // How `tap` presses a button that can be pressed: by default it presses it directly; the
  // window clicks it with the mouse instead.
  void SetTapper(Tapper tapper) { tapper_ = std::move(tapper); }

  // How `press` and `pad` reach the game, one key, controller button (PadButtons.h) or stick
  // position at a time: by default straight to the engine's input and the menu focus, as the
  // window's events would take them; the window puts events in SDL's queue instead. Each returns
  // why it could not, or "".
  struct Hands {
    std::function<std::string(const std::string& key, bool down)> key;
    std::function<std::string(const std::string& button, bool down)> pad;
    std::function<std::string(glm::vec2 stick)> stick;
  };
  void SetHands(Hands hands) { hands_ = std::move(hands); }

  // --- For the verbs -------------------------------------------------------------------------
  GameSession& Session() { return session_; }
  // Records the failure of `command`; always false.
  bool Fail(const ScriptCommand& command, const std::string& what);
  // Taps the button of the active object `name` the way this runner taps: "" when pressed,
  // else why not.
  std::string Press(const std::string& name);
  const Hands& PlayerHands() const { return hands_; }
  // The log lines since the last `expect log`, brought up to date; the check itself then starts
  // watching for the next one's text.
  LogWatch& WatchedLog();
  void CheckedLog(const ScriptCommand& command);
  // The clips started since the last call (since the script began, the first time), each with
  // how many times.
  std::map<std::string, long, std::less<>> SoundsSinceLastCheck();

 private:
  bool OutOfTime() const;
  void AwaitLogAfter(size_t index);

  GameSession& session_;
  std::optional<double> secondsLimit_;
  long long framesRun_ = 0;
  std::string failure_;
  LogWatch log_;
  std::map<std::string, long, std::less<>> soundsChecked_;  // starts by clip at the last check
  const Script* script_ = nullptr;
  Tapper tapper_;
  Hands hands_;
};

}  // namespace app
