/*
 * Drives a session through a parsed script, counting frames to know how much time has passed. Run
 * hands each command to its verb, which calls back into the runner to run frames, send input, and
 * check logs and sounds. A verb returning false ends the run, and whether a failure was recorded
 * tells Failed from Stopped.
 */
#include "app/ScriptRunner.h"

#include <cmath>

#include "app/NumberText.h"
#include "app/PadButtons.h"
#include "app/ScriptVerbs.h"
#include "platform/audio/Audio.h"

namespace app {

ScriptRunner::ScriptRunner(GameSession& session, std::optional<double> secondsLimit)
    : session_(session), secondsLimit_(secondsLimit) {
  session_.SetLogWatcher([this](std::string_view line) { log_.Add(line); });
  hands_.key = [this](const std::string& key, bool down) {
    // An ad that takes the back key keeps it: neither the input nor the menu focus sees it.
    if (session_.BackKeyToAd(key, down)) return std::string();
    session_.GetInput().SetKey(key, down);
    session_.Navigation().Key(key, down);
    return std::string();
  };
  hands_.pad = [this](const std::string& button, bool down) {
    if (const std::string_view key = PadKey(button); !key.empty())
      hands_.key(std::string(key), down);
    session_.Navigation().Pad(button, down);
    return std::string();
  };
  hands_.stick = [this](glm::vec2 stick) {
    session_.Navigation().Stick(stick);
    return std::string();
  };
}

// The watcher captured `this`, so it is removed before the runner goes away.
ScriptRunner::~ScriptRunner() {
  session_.SetLogWatcher(nullptr);
}

// The 1e-9 absorbs rounding, so 300 frames of 1/60 second meet a limit of 5 and no extra frame
// runs.
bool ScriptRunner::OutOfTime() const {
  if (session_.GetDevice().QuitRequested()) return true;
  return secondsLimit_ &&
         static_cast<double>(framesRun_) * session_.FrameSeconds() >= *secondsLimit_ - 1e-9;
}

bool ScriptRunner::RunFrames(long long frames) {
  for (long long i = 0; i < frames; ++i) {
    if (OutOfTime()) return false;
    session_.Frame();
    ++framesRun_;
  }
  return true;
}

// Rounds to whole frames: at 1/60 second a frame, 0.5 gives 30, 0.01 (0.6 frames) gives 1 and
// 0.005 gives 0.
bool ScriptRunner::RunSeconds(double seconds) {
  // The checks keep `seconds` within kLongestSeconds, so the count fits.
  return RunFrames(std::llround(std::min(seconds, kLongestSeconds) / session_.FrameSeconds()));
}

void ScriptRunner::RunAutoplay() {
  while (!session_.GetAutoplay().Finished() && RunFrames(1)) {
  }
}

ScriptRunner::Outcome ScriptRunner::Run(const Script& script) {
  script_ = &script;
  AwaitLogAfter(0);
  // The baseline: sounds started before the script do not count in its first check.
  soundsChecked_ = audio::Audio::Of(session_.World()).StartsByClip();
  for (const ScriptCommand& command : script.commands) {
    if (OutOfTime()) return Outcome::Stopped;
    if (!command.verb->run(*this, command)) {
      return failure_.empty() ? Outcome::Stopped : Outcome::Failed;
    }
  }
  return Outcome::Held;
}

// Returning false lets a verb fail and end the run in one return statement.
bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& what) {
  failure_ = "line " + std::to_string(command.line) + ": " + what;
  return false;
}

std::string ScriptRunner::Press(const std::string& name) {
  return Tap(session_, name, tapper_);
}

LogWatch& ScriptRunner::WatchedLog() {
  session_.DrainLog();
  return log_;
}

void ScriptRunner::CheckedLog(const ScriptCommand& command) {
  const auto& commands = script_->commands;
  // Works just for a reference into the running script's own commands, as Run passes; a copied
  // command would give a meaningless index.
  const auto at = static_cast<size_t>(&command - commands.data());
  AwaitLogAfter(at + 1);
}

std::map<std::string, long, std::less<>> ScriptRunner::SoundsSinceLastCheck() {
  const auto& starts = audio::Audio::Of(session_.World()).StartsByClip();
  std::map<std::string, long, std::less<>> since;
  for (const auto& [clip, count] : starts) {
    const auto before = soundsChecked_.find(clip);
    const long earlier = before == soundsChecked_.end() ? 0 : before->second;
    // Counts are running totals: 5 starts now against 3 at the last check reports 2, and an
    // unchanged clip is left out.
    if (count > earlier) since[clip] = count - earlier;
  }
  soundsChecked_ = starts;
  return since;
}

// Looks ahead for the next expected text, so lines can be compared as they arrive and need not be
// stored.
void ScriptRunner::AwaitLogAfter(size_t index) {
  const auto& commands = script_->commands;
  for (size_t i = index; i < commands.size(); ++i) {
    if (IsExpectLog(commands[i])) {
      log_.Await(commands[i].args[0]);
      return;
    }
  }
  log_.Await(std::nullopt);
}

}  // namespace app
