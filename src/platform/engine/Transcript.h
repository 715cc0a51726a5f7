#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Every event worth a line in the headless transcript (scene loads, log lines, settings writes,
// time-scale changes, device calls) is written here; the front end decides where lines go and
// prefixes them with the clocks. With no sink attached, lines are dropped.
class Transcript {
 public:
  using Sink = std::function<void(std::string_view kind, std::string_view text)>;

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  void Write(std::string_view kind, std::string_view text) const {
    if (sink_) sink_(kind, text);
  }

 private:
  Sink sink_;
};

}  // namespace engine
