#pragma once

#include <functional>
#include <mutex>
#include <string_view>

namespace engine {

// Every event worth a line in the headless transcript (scene loads, log lines, settings writes,
// time-scale changes, device calls) is written here; the front end decides where lines go and
// prefixes them with the clocks. With no sink attached, lines are dropped. Lines may come from
// the ads SDK's thread as well as the main thread, so writes are serialised.
class Transcript {
 public:
  using Sink = std::function<void(std::string_view kind, std::string_view text)>;

  void SetSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
  }
  void Write(std::string_view kind, std::string_view text) const {
    std::lock_guard lock(mutex_);
    if (sink_) sink_(kind, text);
  }

 private:
  mutable std::mutex mutex_;
  Sink sink_;
};

}  // namespace engine
