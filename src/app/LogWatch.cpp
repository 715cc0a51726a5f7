/*
 * Keeps a bounded record of the lines added since the last Await, with a full count and a match
 * flag that stays set even after the matching line has dropped out of the kept ones.
 */
#include "app/LogWatch.h"

#include <utility>

namespace app {

void LogWatch::Await(std::optional<std::string> text) {
  awaited_ = std::move(text);
  seen_ = false;
  count_ = 0;
  recent_.clear();
}

void LogWatch::Add(std::string_view line) {
  if (awaited_ && line == *awaited_) seen_ = true;
  ++count_;
  recent_.emplace_back(line);
  if (recent_.size() > kShown) recent_.pop_front();
}

std::string LogWatch::Describe() const {
  if (count_ == 0) return "no log line";
  std::string out;
  // After 11 lines this reads "11 lines, the last 8: ".
  if (count_ > recent_.size()) {
    out = std::to_string(count_) + " lines, the last " + std::to_string(recent_.size()) + ": ";
  }
  for (size_t i = 0; i < recent_.size(); ++i) out += (i ? ", \"" : "\"") + recent_[i] + "\"";
  return out;
}

}  // namespace app
