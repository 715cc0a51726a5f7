/*
 * Checks how ParseOptions turns an argument list into Options: defaults, values, flags that affect
 * one another, and the limits on numbers. An empty result means the list was refused, and `error`
 * then holds the message. Accepted lists are checked field by field, while refused ones are rows
 * of BadFlags that share a single test body. The last test looks for the flags in the help text.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace app {
namespace {

// Takes the list by value so that a test can write it as a braced list in the call.
std::optional<Options> Parse(std::vector<std::string> args, std::string& error) {
  return ParseOptions(args, error);
}

TEST(Options, DefaultsNeedNothingConfigured) {
  std::string error;
  auto options = Parse({}, error);
  ASSERT_TRUE(options);
  EXPECT_FALSE(options->headless);
  EXPECT_EQ(options->fps, 60);
  EXPECT_EQ(options->seed, 0u);
  EXPECT_FALSE(options->offline);
  EXPECT_FALSE(options->settings);
  EXPECT_FALSE(options->startScene);
}

// The values differ from the defaults, such as 30 against 60 for fps, so a flag that was read but
// dropped would show.
TEST(Options, ReadsEveryFlag) {
  std::string error;
  auto options = Parse({"--headless", "--script", "a.script", "--seed", "42", "--offline",
                        "--settings", "/tmp/s.sqlite", "--scenes", "/tmp/scenes", "--scene", "Land",
                        "--fps", "30", "--seconds", "2.5"},
                       error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->script, "a.script");
  EXPECT_EQ(options->seed, 42u);
  EXPECT_TRUE(options->offline);
  EXPECT_EQ(options->settings, "/tmp/s.sqlite");
  EXPECT_EQ(options->scenes, "/tmp/scenes");
  EXPECT_EQ(options->startScene, "Land");
  EXPECT_EQ(options->fps, 30);
  // `seconds` may be unset and is dereferenced here, while `after` is a plain number.
  EXPECT_DOUBLE_EQ(*options->seconds, 2.5);
}

TEST(Options, AScriptMeansHeadless) {
  std::string error;
  auto options = Parse({"--script", "a.script"}, error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->headless);
}

TEST(Options, AScriptRunsInTheWindowWithWindowOrScreenshot) {
  std::string error;
  auto options =
      Parse({"--script", "a.script", "--window", "--fullscreen", "--size", "800x600"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_FALSE(options->headless);
  EXPECT_TRUE(options->window);
  EXPECT_TRUE(options->fullscreen);
  EXPECT_EQ(options->width, 800);
  EXPECT_EQ(options->height, 600);
  // There is no --window this time: --screenshot alone must keep the script from making the run
  // headless.
  options = Parse({"--script", "a.script", "--screenshot", "shot.png", "--after", "2.5"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_FALSE(options->headless);
  EXPECT_EQ(options->screenshot, "shot.png");
  EXPECT_DOUBLE_EQ(options->after, 2.5);
}

// `mention` is text the error must contain. It need not be the flag that was given: --after
// without a screenshot must name --screenshot, the flag it lacks.
struct BadFlags {
  std::vector<std::string> args;
  const char* mention;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadFlags. It makes a failing case print its arguments.
void PrintTo(const BadFlags& c, std::ostream* os) {
  for (const auto& a : c.args) *os << a << ' ';
}

class RejectedFlags : public ::testing::TestWithParam<BadFlags> {};

TEST_P(RejectedFlags, SayWhichFlagAndWhy) {
  std::string error;
  EXPECT_FALSE(Parse(GetParam().args, error));
  EXPECT_NE(error.find(GetParam().mention), std::string::npos) << error;
}

// Several rows sit next to a limit: 4294967296 is one more than a 32-bit unsigned number holds,
// and 8193 is one more than the widest accepted size. 1e308 is a finite double, but multiplied by
// 60 frames a second it passes the largest double, about 1.8e308. The rows 60x and 1e3 begin with
// a valid number, so reading only the leading digits would wrongly accept them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedFlags,
    ::testing::Values(
        BadFlags{{"--fps", "0"}, "--fps"}, BadFlags{{"--fps", "60x"}, "--fps"},
        BadFlags{{"--fps", "1001"}, "--fps"}, BadFlags{{"--seed", "-1"}, "--seed"},
        BadFlags{{"--seconds", "-2"}, "--seconds"}, BadFlags{{"--seconds", "nan"}, "--seconds"},
        BadFlags{{"--script"}, "--script"}, BadFlags{{"--bogus"}, "--bogus"},
        BadFlags{{"--size", "800"}, "--size"}, BadFlags{{"--size", "63x600"}, "--size"},
        BadFlags{{"--size", "800x99999"}, "--size"},
        BadFlags{{"--screenshot", "a.png", "--after", "-1"}, "--after"},
        BadFlags{{"--after", "2"}, "--screenshot"},
        BadFlags{{"--headless", "--screenshot", "a.png"}, "--headless"},
        BadFlags{{"--headless", "--window"}, "--window"},
        // Numbers the run cannot count frames for.
        BadFlags{{"--seconds", "1e308"}, "--seconds"}, BadFlags{{"--seconds", "inf"}, "--seconds"},
        BadFlags{{"--screenshot", "a.png", "--after", "1e308"}, "--after"},
        BadFlags{{"--fps", "1e3"}, "--fps"}, BadFlags{{"--seed", "4294967296"}, "--seed"},
        BadFlags{{"--ads-reward", "sometimes"}, "earned or early"},
        BadFlags{{"--ads-close-after", "-1"}, "--ads-close-after"}, BadFlags{{"stray"}, "stray"},
        // A window the renderer cannot make.
        BadFlags{{"--size", "16384x16384", "--screenshot", "a.png"}, "--size"},
        BadFlags{{"--size", "8193x600"}, "--size"}));

// Both sides are at the limit at once, so together with the refused 8193x600 this fixes 8192 as
// the last accepted width.
TEST(Options, TheLargestWindowIsEightThousandPixelsASide) {
  std::string error;
  auto options = Parse({"--size", "8192x8192", "--screenshot", "a.png"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->width, 8192);
  EXPECT_EQ(options->height, 8192);
}

TEST(Options, AdsFlagsBecomeTheStandInsSettingsEachInTheOrderGiven) {
  std::string error;
  auto options = Parse({"--ads-fail", "banner", "--ads-latency", "3", "--ads-fail", "rewarded",
                        "--ads-close-after", "player"},
                       error);
  ASSERT_TRUE(options) << error;
  // Settings are grouped by kind, not by position on the command line: latency comes first
  // although it was given second. Within a kind the given order holds, so banner stays before
  // rewarded.
  EXPECT_EQ(options->adsSettings,
            (std::vector<std::vector<std::string>>{{"latency", "load", "3"},
                                                   {"fail", "banner"},
                                                   {"fail", "rewarded"},
                                                   {"close-after", "player"}}));
}

TEST(Options, HelpIsAFlagOfItsOwn) {
  std::string error;
  auto options = Parse({"--fps", "30", "--help"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->help);
  EXPECT_TRUE(Parse({"-h"}, error)->help);
}

TEST(Options, SecondsMayBeZeroAndScreenshotsAreTakenAtOnce) {
  std::string error;
  auto options = Parse({"--seconds", "0", "--screenshot", "a.png", "--after", "0"}, error);
  ASSERT_TRUE(options) << error;
  // An unset optional never equals a number, so this also proves that zero is stored and not taken
  // for a missing value.
  EXPECT_EQ(options->seconds, 0.0);
  EXPECT_EQ(options->after, 0.0);
}

TEST(Options, HelpDescribesEveryFlag) {
  const std::string help = HelpText();
  // The space after --scene matters: without it the search would be met by --scenes, and a missing
  // --scene entry would go unnoticed.
  for (const char* flag :
       {"--headless",    "--script",           "--seed",     "--offline",       "--settings",
        "--scenes",      "--scene ",           "--fps",      "--seconds",       "--help",
        "--window",      "--fullscreen",       "--size",     "--screenshot",    "--after",
        "--ads-latency", "--ads-init-latency", "--ads-fail", "--ads-show-fail", "--ads-close-after",
        "--ads-reward",  "Exit status"}) {
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
}  // namespace app
