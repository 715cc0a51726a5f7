#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/StandInConfig.h"
#include "platform/ads_sdk/Worker.h"

namespace engine {
class World;
class Transcript;
}  // namespace engine

namespace ads_sdk::detail {

class StandInBanner;

// What is on the player's screen: a full-screen ad, or the page of a tapped banner.
struct ScreenEntry {
  std::string network;
  std::string name;
  std::string unit;
  Format format = Format::Interstitial;
  // Raises the ad's closing events; runs on the main thread when the entry leaves the screen.
  std::function<void()> closed;
};

// The state the stand-in's ads share. Everything here is main-thread only except the worker, the
// queue of answers for the main thread, and the transcript, which any thread may use.
struct Core {
  Core(engine::World& world, StandInConfig config);
  ~Core();

  // --- any thread -----------------------------------------------------------------------------
  void Write(const std::string& network, const std::string& text) const;
  // Queues `raise` to run on the main thread at the next BeginFrame.
  void ToMain(std::function<void()> raise);

  // --- main thread ----------------------------------------------------------------------------
  // The SDK's thread answers after `delay` seconds; the answer is raised on the main thread.
  void Answer(double delay, std::function<void()> raise);
  // Why a load of this unit fails now, or nothing when it will fill.
  std::optional<LoadError> LoadOutcome(Format format, const std::string& unit) const;
  int NextId() { return nextId++; }

  bool ScreenBusy() const { return screen != nullptr; }
  // Puts the entry on screen; `opened` (its opening events) is raised before anything that can
  // take it off again, whatever the timings: the self-close, the player's close.
  void PutOnScreen(std::shared_ptr<ScreenEntry> entry, std::function<void()> opened);
  // Takes the entry off the screen; the player's close is answered through the SDK's thread.
  bool CloseScreen(bool byPlayer);

  void BeginFrame();
  void Shutdown();

  engine::World& world;
  engine::Transcript& transcript;
  StandInConfig config;
  double now = 0.0;  // s of the world's real time, as of the last BeginFrame
  int nextId = 1;
  bool stopped = false;
  std::shared_ptr<ScreenEntry> screen;
  std::vector<std::weak_ptr<StandInBanner>> banners;  // oldest first; destroyed ones are dropped

  std::mutex answersMutex;
  std::vector<std::function<void()>> answers;
  Worker worker;  // last, so it stops before the rest goes
};

}  // namespace ads_sdk::detail
