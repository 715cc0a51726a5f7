#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Script.h"
#include "platform/ui/Button.h"

namespace app {

// Runs a checked script against a session. Time passes only inside `wait` and `frames`.
class ScriptRunner {
 public:
  enum class Outcome { Held, Failed, Stopped };  // Stopped: the time limit or a quit came first

  ScriptRunner(GameSession& session, double secondsLimit);

  // Runs every command in order and stops at the first expectation that fails.
  Outcome Run(const Script& script);
  // Runs frames for `seconds` of real time, or until the time limit or a quit.
  bool RunSeconds(double seconds);
  // "LINE: what was expected, what was found" for the failed command.
  const std::string& Failure() const { return failure_; }

  // How `tap` presses a button that can be pressed: by default it presses it directly; the
  // window clicks it with the mouse instead. Returns why the press did not happen, or "".
  using Tapper = std::function<std::string(ui::Button& button)>;
  void SetTapper(Tapper tapper) { tapper_ = std::move(tapper); }

 private:
  bool RunFrames(long long frames);
  bool Execute(const ScriptCommand& command);
  bool Expect(const ScriptCommand& command);
  bool Fail(const ScriptCommand& command, const std::string& what);
  bool Tap(const ScriptCommand& command);
  bool CallMethod(const ScriptCommand& command);
  bool ExpectField(const ScriptCommand& command);
  bool ExpectLog(const ScriptCommand& command);
  bool Ads(const ScriptCommand& command);
  bool ExpectAds(const ScriptCommand& command);
  void Dump();
  bool OutOfTime() const;

  GameSession& session_;
  double secondsLimit_;
  long long framesRun_ = 0;
  std::string failure_;
  std::vector<std::string> logSinceCheck_;
  Tapper tapper_;
};

}  // namespace app
