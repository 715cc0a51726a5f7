#pragma once

// A world stepped at 1/60 s with a device, the ads stand-in and a transcript that keeps its lines
// (they come from the SDK's thread too).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads_sdk/StandInSdk.h"
#include "platform/device/Device.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace ads_sdk {

class AdsStandInTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  AdsStandInTest() {
    world.GetTranscript().SetSink([this](std::string_view kind, std::string_view text) {
      std::lock_guard lock(linesMutex);
      lines.push_back(std::string(kind) + " " + std::string(text));
    });
    world.SetErrorSink([this](std::string_view line) { errors.emplace_back(line); });
    world.Provide(&device);
    world.Provide<AdsSdk>(&sdk);
    world.Provide(&sdk);
    device.SetReachability(device::Reachability::ReachableViaLocalAreaNetwork);
  }
  void TearDown() override {
    for (const std::string& line : errors) ADD_FAILURE() << "unexpected error line: " << line;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  void RunSeconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

  // `ad` with `events`, its load started and answered.
  template <class Ad>
  std::shared_ptr<Ad> Loaded(std::shared_ptr<Ad> ad, typename Ad::Events events) {
    ad->SetEvents(std::move(events));
    ad->Load(Request{});
    RunSeconds(sdk.Config().loadLatency + 0.1);
    return ad;
  }

  std::vector<std::string> Lines() {
    std::lock_guard lock(linesMutex);
    return std::exchange(lines, {});
  }
  bool Saw(const std::string& line) {
    const auto seen = Lines();
    return std::find(seen.begin(), seen.end(), line) != seen.end();
  }

  engine::TypeRegistry registry = [] {
    engine::TypeRegistry r;
    engine::AddRegisteredTypes(r);
    return r;
  }();
  engine::World world{registry};
  std::mutex linesMutex;
  std::vector<std::string> lines;
  std::vector<std::string> errors;
  device::Device device{world.GetTranscript()};
  StandInSdk sdk{world};  // last: its thread stops before the rest goes
};

}  // namespace ads_sdk
