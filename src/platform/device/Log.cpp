#include "platform/device/Log.h"

#include <utility>

namespace device {

std::vector<Log::Line> Log::TakeLines() {
  std::lock_guard lock(mutex_);
  return std::exchange(lines_, {});
}

std::string Log::Format(const Line& line) {
  const std::string_view prefix = line.level == Level::Error ? "error: " : "info: ";
  std::string formatted;
  formatted.reserve(prefix.size() + line.text.size());
  formatted.append(prefix).append(line.text);
  return formatted;
}

void Log::Write(Level level, std::string_view text) {
  Line line{level, std::string(text)};
  // One lock around both so the transcript and the kept lines see the same order.
  std::lock_guard lock(mutex_);
  transcript_.Write("log", Format(line));
  lines_.push_back(std::move(line));
}

}  // namespace device
