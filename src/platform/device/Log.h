#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Transcript.h"

namespace device {

// The engine log. Every line goes to the transcript as kind "log" with the text
// "info: <text>" or "error: <text>", and is kept until the next TakeLines() so that a script can
// check what was written since its last look. The ads SDK delivers events on its own thread and
// logs from there, so the log may be called from any thread.
class Log {
 public:
  enum class Level { Info, Error };

  struct Line {
    Level level = Level::Info;
    std::string text;

    bool operator==(const Line&) const = default;
  };

  explicit Log(engine::Transcript& transcript) : transcript_(transcript) {}

  void Info(std::string_view text) { Write(Level::Info, text); }
  void Error(std::string_view text) { Write(Level::Error, text); }

  // The lines written since the previous call, oldest first.
  std::vector<Line> TakeLines();

  // The transcript form of a line: "info: <text>" or "error: <text>".
  static std::string Format(const Line& line);

 private:
  void Write(Level level, std::string_view text);

  engine::Transcript& transcript_;
  std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace device
