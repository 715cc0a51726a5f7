#pragma once

// A world stepped at 1/60 s with everything the ad manager reaches: the device (online), the log,
// a fixed UTC clock and the ads stand-in; the main menu and one other scene; stand-ins for the UI
// kit's texts and raw images that remember what they were given and on which thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/AppOpenAdModule.h"
#include "ads/MobAdsNetwork.h"
#include "platform/ads_sdk/SecondAdNetwork.h"
#include "platform/ads_sdk/StandInSdk.h"
#include "platform/ads_sdk/UtcClock.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/kits/Kits.h"

namespace game {

class FakeUiContent : public engine::Behaviour {
 public:
  std::string content;
  std::thread::id thread;
  int writes = 0;
  void Set(const std::string& value) {
    content = value;
    thread = std::this_thread::get_id();
    ++writes;
  }
};
class FakeText : public FakeUiContent {};
class FakeRawImage : public FakeUiContent {};

class AdsTest : public ::testing::Test, public engine::SceneSource {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr double kReady = 0.5 + 1.0 + 0.1;  // init latency, load latency, a margin

  AdsTest() {
    MobAdsNetwork::instance = {};
    ads_sdk::SecondAdNetwork::instance = {};
    AppOpenAdModule::instance = {};
    world.GetTranscript().SetSink([this](std::string_view kind, std::string_view text) {
      std::lock_guard lock(transcriptMutex);
      transcript.push_back(std::string(kind) + " " + std::string(text));
    });
    world.SetErrorSink([this](std::string_view line) { errors.emplace_back(line); });
    kits::AddKits(world, kits::Physics::None);
    world.Provide(&device);
    world.Provide(&log);
    world.Provide(&utc);
    world.Provide<ads_sdk::AdsSdk>(&sdk);
    world.Provide(&sdk);
    world.SetSceneSource(this);
    device.SetReachability(device::Reachability::ReachableViaLocalAreaNetwork);
    utc.Fix(std::chrono::sys_days{std::chrono::year{2024} / 5 / 1});
  }

  void TearDown() override {
    for (const std::string& line : errors) ADD_FAILURE() << "unexpected error line: " << line;
  }

  // --- Scenes: "0_MainMenu" holds the manager (as `menuSetup` leaves it), "Other" nothing ---
  const std::vector<std::string>& BuildList() const override { return buildList; }
  void Build(engine::World& w, const std::string& scene) override {
    if (scene != "0_MainMenu") return;
    auto& manager = w.CreateObject("AdManager").Add<MobAdsNetwork>();
    SetUpAsTheMenuDoes(manager);
    if (menuSetup) menuSetup(manager);
  }

  // The main menu's scene data gives the interstitial units. The native ad is off here: it
  // needs a panel to go into.
  static void SetUpAsTheMenuDoes(MobAdsNetwork& manager) {
    manager.InterstitialIds = {ads_sdk::kTestInterstitialUnit};
    manager.nativeAdUsed = false;
  }
  // A manager on an object of its own, set up as the menu does and then by `setup`, before its
  // first frame.
  MobAdsNetwork& MakeManager(const std::function<void(MobAdsNetwork&)>& setup = {}) {
    auto& manager = world.CreateObject("AdManager").Add<MobAdsNetwork>();
    SetUpAsTheMenuDoes(manager);
    if (setup) setup(manager);
    return manager;
  }
  // A manager whose SDK is ready and whose ads have all answered.
  MobAdsNetwork& ReadyManager(const std::function<void(MobAdsNetwork&)>& setup = {}) {
    MobAdsNetwork& manager = MakeManager(setup);
    Frames(1);
    manager.InitializeAds();
    RunSeconds(kReady);
    Logs();
    return manager;
  }
  ads_sdk::SecondAdNetwork& MakeSecondNetwork() {
    auto& network = world.CreateObject("SecondAdNetwork").Add<ads_sdk::SecondAdNetwork>();
    RunSeconds(1.1);
    return network;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  void RunSeconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
  void Offline() { device.SetReachability(device::Reachability::NotReachable); }

  // The log lines since the last call, as "info: ..." and "error: ...".
  std::vector<std::string> Logs() {
    std::vector<std::string> out;
    for (const auto& line : log.TakeLines()) out.push_back(device::Log::Format(line));
    return out;
  }
  // The transcript lines since the last call.
  std::vector<std::string> Transcript() {
    std::lock_guard lock(transcriptMutex);
    return std::exchange(transcript, {});
  }
  static int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  static int CountStarting(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return Count(lines, line) > 0;
  }

  engine::TypeRegistry registry = [] {
    engine::TypeRegistry r;
    engine::AddRegisteredTypes(r);
    r.Add<FakeText>("FakeText").Method("SetText", &FakeText::Set);
    r.Add<FakeRawImage>("FakeRawImage").Method("SetTexture", &FakeRawImage::Set);
    return r;
  }();
  std::vector<std::string> buildList{"0_MainMenu", "Other"};
  std::function<void(MobAdsNetwork&)> menuSetup;
  engine::World world{registry};
  std::mutex transcriptMutex;
  std::vector<std::string> transcript;
  std::vector<std::string> errors;
  device::Device device{world.GetTranscript()};
  device::Log log{world.GetTranscript()};
  ads_sdk::UtcClock utc;
  ads_sdk::StandInSdk sdk{world};  // last: its thread stops before the rest goes
};

}  // namespace game
