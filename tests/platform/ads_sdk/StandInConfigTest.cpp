/*
 * Checks the settings that script how the ads SDK behaves. ApplySetting takes a command already
 * split into words, changes the config and returns an empty string, or returns the reason for
 * refusing it. Failure rules gather in the config, and LoadFailure and ShowFailure look up the
 * rule for an ad's format and unit, giving null when none applies.
 */
#include "platform/ads_sdk/StandInConfig.h"

#include <gtest/gtest.h>

namespace ads_sdk {
namespace {

// One command and whether it should be accepted. The name becomes the test's suffix, so it may
// hold only letters, digits and underscores.
struct SettingCase {
  const char* name;
  std::vector<std::string> words;
  bool accepted;
};

class AdsStandInSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(AdsStandInSetting, IsAcceptedOrRefusedWithAReason) {
  StandInConfig config;
  const std::string why = ApplySetting(GetParam().words, config);
  // An empty reason means accepted. The reason is printed on a mismatch, which tells why a command
  // that should pass was refused.
  EXPECT_EQ(why.empty(), GetParam().accepted) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Words, AdsStandInSetting,
    ::testing::Values(SettingCase{"LoadLatency", {"latency", "load", "0.25"}, true},
                      SettingCase{"InitLatency", {"latency", "init", "0"}, true},
                      SettingCase{"NegativeLatency", {"latency", "load", "-1"}, false},
                      SettingCase{"LatencyOfWhat", {"latency", "show", "1"}, false},
                      SettingCase{"LatencyNotANumber", {"latency", "load", "soon"}, false},
                      SettingCase{"FailWithMessage", {"fail", "interstitial", "No", "fill"}, true},
                      SettingCase{"FailWithoutWhat", {"fail"}, false},
                      SettingCase{"ShowFail", {"show-fail", "ads-test/rewarded"}, true},
                      SettingCase{"Succeed", {"succeed", "banner"}, true},
                      SettingCase{"CloseAfterSeconds", {"close-after", "3"}, true},
                      SettingCase{"CloseByPlayer", {"close-after", "player"}, true},
                      SettingCase{"CloseAfterWhat", {"close-after", "later"}, false},
                      SettingCase{"RewardEarly", {"reward", "early"}, true},
                      SettingCase{"RewardMaybe", {"reward", "maybe"}, false},
                      SettingCase{"Unknown", {"explode"}, false},
                      SettingCase{"Nothing", {}, false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(AdsStandInConfig, SettingsLandInTheConfig) {
  StandInConfig config;
  ASSERT_EQ(ApplySetting({"latency", "load", "0.25"}, config), "");
  ASSERT_EQ(ApplySetting({"latency", "init", "2"}, config), "");
  ASSERT_EQ(ApplySetting({"close-after", "player"}, config), "");
  ASSERT_EQ(ApplySetting({"reward", "early"}, config), "");
  EXPECT_DOUBLE_EQ(config.loadLatency, 0.25);
  EXPECT_DOUBLE_EQ(config.initLatency, 2.0);
  // The word player empties the optional delay, so no time is left after which an ad would close
  // itself.
  EXPECT_FALSE(config.closeAfter);
  // Early means the player leaves before the end, so the close comes without a reward.
  EXPECT_FALSE(config.rewardBeforeClose);
}

TEST(AdsStandInConfig, RulesMatchByUnitOrFormatAndTheLatestWins) {
  StandInConfig config;
  ASSERT_EQ(ApplySetting({"fail", "interstitial"}, config), "");
  ASSERT_EQ(ApplySetting({"fail", "ads-test/banner", "Too", "small."}, config), "");
  // A second rule for the same format. Its message must win over the default message of the first.
  ASSERT_EQ(ApplySetting({"fail", "interstitial", "Busy."}, config), "");

  // A rule made for a format ignores the unit, so any unit text finds it.
  const auto* byFormat = config.LoadFailure(Format::Interstitial, "anything/at-all");
  ASSERT_TRUE(byFormat);
  EXPECT_EQ(byFormat->message, "Busy.");
  // This rule names a unit, and its message is the remaining words joined by spaces: Too and
  // small. become "Too small."
  const auto* byUnit = config.LoadFailure(Format::Banner, "ads-test/banner");
  ASSERT_TRUE(byUnit);
  EXPECT_EQ(byUnit->message, "Too small.");
  // The unit rule does not spread to other units of the same format.
  EXPECT_FALSE(config.LoadFailure(Format::Banner, "ads-test/other-banner"));
  // Load rules and show rules are kept apart: a fail rule leaves showing alone.
  EXPECT_FALSE(config.ShowFailure(Format::Interstitial, "ads-test/interstitial"));

  // One succeed ends the effect of both interstitial rules, not just the latest, and leaves the
  // banner unit's rule standing.
  ASSERT_EQ(ApplySetting({"succeed", "interstitial"}, config), "");
  EXPECT_FALSE(config.LoadFailure(Format::Interstitial, "anything/at-all"));
  EXPECT_TRUE(config.LoadFailure(Format::Banner, "ads-test/banner"));
}

TEST(AdsStandInConfig, DefaultMessages) {
  StandInConfig config;
  // With no words after the target each kind of rule supplies its own default message, so the same
  // format fails its load and its show with different texts.
  ApplySetting({"fail", "native"}, config);
  ApplySetting({"show-fail", "native"}, config);
  EXPECT_EQ(config.LoadFailure(Format::Native, "x/y")->message, "No fill.");
  EXPECT_EQ(config.ShowFailure(Format::Native, "x/y")->message, "The ad failed to show.");
}

}  // namespace
}  // namespace ads_sdk
