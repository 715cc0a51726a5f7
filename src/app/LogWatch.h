#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// What a script's next `expect log` needs of the log lines written since the last check: whether
// its text came by, and the latest few lines to show when it did not. Every line is in the
// transcript already, so a long run keeps no more than this.
class LogWatch {
 public:
  static constexpr size_t kShown = 8;  // lines kept to show in a failure

  // Starts a new stretch, watching for a line of exactly `text` (nullopt: for nothing).
  void Await(std::optional<std::string> text);
  void Add(std::string_view line);

  bool Seen() const { return seen_; }
  // The stretch's lines for a failure: "no log line", or the latest ones quoted.
  std::string Describe() const;

 private:
  std::optional<std::string> awaited_;
  bool seen_ = false;
  size_t count_ = 0;
  std::deque<std::string> recent_;
};

}  // namespace app
