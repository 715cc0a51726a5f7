/*
 * Checks what a Device remembers and what it writes to an engine::Transcript. A sink set on the
 * transcript copies the text of each line into a vector, so a test calls the device's setters,
 * then compares its getters and that vector with exact expected values. The fixture gives each
 * test its own device, while the table test builds a new transcript and device for every row.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace device {
namespace {

class DeviceTest : public ::testing::Test {
 protected:
  DeviceTest() {
    // The views are copied into strings, so lines_ stays valid whatever happens to the text after
    // the call. The check on kind runs for every line the sink receives.
    transcript_.SetSink([this](std::string_view kind, std::string_view text) {
      EXPECT_EQ(kind, "device");
      lines_.emplace_back(text);
    });
  }

  // Declared before device_ because members are built in declaration order and device_ is
  // constructed from it.
  engine::Transcript transcript_;
  std::vector<std::string> lines_;
  Device device_{transcript_};
};

TEST_F(DeviceTest, StartsOfflineAwakeBySystemSettingInLandscape) {
  EXPECT_EQ(device_.GetReachability(), Reachability::NotReachable);
  EXPECT_FALSE(device_.IsReachable());
  EXPECT_EQ(device_.GetSleepTimeout(), SleepTimeout::SystemSetting);
  EXPECT_EQ(device_.GetOrientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_FALSE(device_.QuitRequested());
  EXPECT_TRUE(lines_.empty());
}

TEST_F(DeviceTest, EitherNetworkCountsAsReachable) {
  // Row order makes each call a change: the device starts as NotReachable, moves to the carrier
  // network, then the local network, then back.
  const struct {
    Reachability state;
    bool reachable;
    const char* line;
  } cases[] = {
      {Reachability::ReachableViaCarrierDataNetwork, true, "reachability carrier data network"},
      {Reachability::ReachableViaLocalAreaNetwork, true, "reachability local area network"},
      {Reachability::NotReachable, false, "reachability not reachable"},
  };
  for (const auto& c : cases) {
    lines_.clear();
    device_.SetReachability(c.state);
    EXPECT_EQ(device_.GetReachability(), c.state);
    EXPECT_EQ(device_.IsReachable(), c.reachable) << c.line;
    EXPECT_EQ(lines_, std::vector<std::string>{c.line});
  }
}

// Screens set the orientation and the sleep timeout every frame; only changes are worth a line,
// while every vibration is an event of its own.
TEST(DeviceLinesTest, WritesALinePerEventAndPerChangeOfState) {
  const struct {
    const char* what;
    std::function<void(Device&)> call;
    std::vector<std::string> lines;
  } cases[] = {
      {"vibrate twice",
       [](Device& d) {
         d.Vibrate();
         d.Vibrate();
       },
       {"vibrate", "vibrate"}},
      {"quit twice",
       [](Device& d) {
         d.Quit();
         d.Quit();
       },
       {"quit"}},
      {"never sleep twice",
       [](Device& d) {
         d.SetSleepTimeout(SleepTimeout::NeverSleep);
         d.SetSleepTimeout(SleepTimeout::NeverSleep);
       },
       {"sleep timeout never sleep"}},
      {"sleep by system setting (unchanged)",
       [](Device& d) { d.SetSleepTimeout(SleepTimeout::SystemSetting); },
       {}},
      {"landscape left every frame (unchanged)",
       [](Device& d) {
         d.SetOrientation(ScreenOrientation::LandscapeLeft);
         d.SetOrientation(ScreenOrientation::LandscapeLeft);
       },
       {}},
      {"every orientation",
       [](Device& d) {
         // Five calls give four lines: the second Portrait changes nothing, while LandscapeLeft,
         // though it is the starting value, is a change when it follows AutoRotation.
         d.SetOrientation(ScreenOrientation::LandscapeRight);
         d.SetOrientation(ScreenOrientation::Portrait);
         d.SetOrientation(ScreenOrientation::Portrait);
         d.SetOrientation(ScreenOrientation::AutoRotation);
         d.SetOrientation(ScreenOrientation::LandscapeLeft);
       },
       {"orientation landscape right", "orientation portrait", "orientation auto rotation",
        "orientation landscape left"}},
  };
  for (const auto& c : cases) {
    // The unchanged rows rely on a new device, which starts with SystemSetting and LandscapeLeft;
    // a shared one would still hold NeverSleep from an earlier row and write a line for
    // SystemSetting.
    engine::Transcript transcript;
    std::vector<std::string> lines;
    transcript.SetSink([&](std::string_view, std::string_view text) { lines.emplace_back(text); });
    Device device(transcript);
    c.call(device);
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

TEST_F(DeviceTest, StateReadsBackWhatWasSet) {
  device_.Quit();
  device_.SetSleepTimeout(SleepTimeout::NeverSleep);
  device_.SetOrientation(ScreenOrientation::Portrait);
  EXPECT_TRUE(device_.QuitRequested());
  EXPECT_EQ(device_.GetSleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_EQ(device_.GetOrientation(), ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace device
