// Reading tables of named tween parameters into options.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/tween/Params.h"

namespace tween {
namespace {

// ReadParams fills the options it is given and returns a line of text about what is wrong, empty
// when nothing is.
TEST(TweenParams, ATableAsTheEffectsWriteItFillsEveryOption) {
  Options options;
  // The numbers are an int, a double and floats on purpose, since a table may hold any of these
  // and all must end up in float options.
  const std::string problem = ReadParams(Kind::Move,
                                         {{"x", 1},
                                          {"y", 0.5},
                                          {"time", 2.0f},
                                          {"delay", 1.8f},
                                          {"islocal", true},
                                          {"easeType", "easeOutSine"},
                                          {"loopType", "pingPong"},
                                          {"oncomplete", "Done"}},
                                         options);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(options.x, 1.0f);
  EXPECT_EQ(options.y, 0.5f);
  // An axis missing from the table stays unset, which is not the same as 0: a tween leaves an
  // unset axis where it is but would drive a 0 one to the origin.
  EXPECT_FALSE(options.z);
  EXPECT_EQ(options.time, 2.0f);
  EXPECT_EQ(options.delay, 1.8f);
  EXPECT_TRUE(options.local);
  EXPECT_EQ(options.ease, Ease::OutSine);
  EXPECT_EQ(options.loop, Loop::PingPong);
  EXPECT_EQ(options.onComplete, "Done");
}

// A vector under the kind's own name stands for x, y and z together, and may be mixed with plain
// parameters such as speed.
TEST(TweenParams, AVectorTargetSetsAllThreeAxes) {
  Options options;
  EXPECT_EQ(ReadParams(Kind::Scale, {{"scale", glm::vec3(1, 2, 3)}, {"speed", 4}}, options), "");
  EXPECT_EQ(options.x, 1.0f);
  EXPECT_EQ(options.y, 2.0f);
  EXPECT_EQ(options.z, 3.0f);
  EXPECT_EQ(options.speed, 4.0f);
}

// A table that must be refused, with the whole message expected. The label becomes the test's
// name, so it has no spaces.
struct BadTable {
  const char* label;
  Kind kind;
  Params params;
  const char* problem;
};

class TweenParamsRefused : public ::testing::TestWithParam<BadTable> {};

TEST_P(TweenParamsRefused, WithALineNamingTheParameter) {
  Options options;
  EXPECT_EQ(ReadParams(GetParam().kind, GetParam().params, options), GetParam().problem);
}

// The rows part a name no kind has ('tme') from one that belongs to another kind ('alpha' on a
// move). Values are not converted across types, so 1 does not pass for true, and a bad ease or
// loop word is quoted in the message.
INSTANTIATE_TEST_SUITE_P(
    Tables, TweenParamsRefused,
    ::testing::Values(
        BadTable{"UnknownName",
                 Kind::Move,
                 {{"x", 1}, {"tme", 1}},
                 "'tme' is not a parameter the tween kit knows"},
        BadTable{"NameOfAnotherKind",
                 Kind::Move,
                 {{"alpha", 0}},
                 "'alpha' is not a parameter of move-to"},
        BadTable{"LocalFade",
                 Kind::Fade,
                 {{"islocal", true}},
                 "'islocal' is not a parameter of fade-to"},
        BadTable{"WordForNumber", Kind::Rotate, {{"time", "slow"}}, "'time': must be a number"},
        BadTable{"NumberForFlag", Kind::Move, {{"islocal", 1}}, "'islocal': must be true or false"},
        BadTable{"UnknownEase",
                 Kind::Move,
                 {{"easeType", "bouncy"}},
                 "'easeType': 'bouncy' is not an ease the tween kit knows"},
        BadTable{"UnknownLoop",
                 Kind::Move,
                 {{"loopType", "forever"}},
                 "'loopType': 'forever' is not a loop type (none, loop, pingPong)"}),
    [](const auto& param) { return std::string(param.param.label); });

// Options that read well but make no sense for their kind. fill is a plain function pointer, so
// the lambdas in the table can capture nothing.
struct BadOptions {
  const char* label;
  Kind kind;
  void (*fill)(Options&);
  const char* problem;
};

class TweenOptionsRefused : public ::testing::TestWithParam<BadOptions> {};

// Options are filled by hand and go straight to Problem, so these value checks are tested apart
// from the reading of tables.
TEST_P(TweenOptionsRefused, WithALineSayingWhy) {
  Options options;
  GetParam().fill(options);
  EXPECT_EQ(Problem(GetParam().kind, options), GetParam().problem);
}

// Each row breaks one rule only. NoAlpha sets x to show that an axis does not count as a target
// for a fade.
INSTANTIATE_TEST_SUITE_P(
    Values, TweenOptionsRefused,
    ::testing::Values(BadOptions{"NoTarget", Kind::Move, [](Options&) {},
                                 "it needs at least one of \"x\", \"y\" and \"z\""},
                      BadOptions{"NoAlpha", Kind::Fade, [](Options& o) { o.x = 1; },
                                 "it needs an \"alpha\" to fade to"},
                      BadOptions{"NegativeTime", Kind::Move,
                                 [](Options& o) {
                                   // A valid target is set first, or the missing target would be a
                                   // second thing to complain of.
                                   o.x = 1;
                                   o.time = -1;
                                 },
                                 "\"time\" must be 0 or more seconds"},
                      BadOptions{"ZeroSpeed", Kind::Rotate,
                                 [](Options& o) {
                                   o.y = 1;
                                   // Speed divides the distance to give the time, so 0 is refused
                                   // here, while a time of 0 is allowed.
                                   o.speed = 0.0f;
                                 },
                                 "\"speed\" must be above 0"},
                      BadOptions{"NegativeDelay", Kind::Scale,
                                 [](Options& o) {
                                   o.x = 1;
                                   o.delay = -0.5f;
                                 },
                                 "\"delay\" must be 0 or more seconds"},
                      BadOptions{"InfiniteTarget", Kind::Move,
                                 [](Options& o) { o.x = std::numeric_limits<float>::infinity(); },
                                 "a target value is not a finite number"}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace tween
