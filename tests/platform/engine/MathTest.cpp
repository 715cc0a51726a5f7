// The game's axes and Euler convention: y up, z forward, x right; degrees about z, then x, then y.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/GlmExpect.h"
#include "platform/engine/Math.h"

namespace engine {
namespace {

constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

struct TurnCase {
  glm::vec3 euler;
  glm::vec3 from;
  glm::vec3 to;
};

TEST(MathEulerTest, EachAxisTurnsTheWayTheGameExpects) {
  const TurnCase cases[] = {
      {{0, 90, 0}, kForward, kRight},                                    // yaw right
      {{0, 90, 0}, kRight, -kForward},                                   //
      {{0, -90, 0}, kForward, -kRight},   {{90, 0, 0}, kForward, -kUp},  // pitch down
      {{90, 0, 0}, kUp, kForward},        {{-90, 0, 0}, kForward, kUp},
      {{0, 0, 90}, kRight, kUp},  // roll
      {{0, 180, 0}, kForward, -kForward},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(Str(c.euler) + " on " + Str(c.from));
    EXPECT_TRUE(Near(EulerToQuat(c.euler) * c.from, c.to, 1e-5f));
  }
}

// Each pair of axes turned in the wrong order would send the vector somewhere else.
TEST(MathEulerTest, AnglesApplyAboutZThenXThenY) {
  const TurnCase cases[] = {
      {{90, 90, 0}, kForward, -kUp},    // x before y: pitched down, the yaw keeps it down
      {{90, 0, 90}, kRight, kForward},  // z before x: rolled up, then pitched forward
      {{0, 90, 90}, kRight, kUp},       // z before y: rolled up, the yaw keeps it up
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(Str(c.euler) + " on " + Str(c.from));
    EXPECT_TRUE(Near(EulerToQuat(c.euler) * c.from, c.to, 1e-5f));
  }
}

TEST(MathEulerTest, QuatToEulerRoundTripsIntoTheRangeZeroTo360) {
  struct Case {
    glm::vec3 in;
    glm::vec3 out;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{10, 200, 350}, {10, 200, 350}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{89, 10, 20}, {89, 10, 20}},
      {{271, 30, 40}, {271, 30, 40}},
      {{0, 720.5f, 0}, {0, 0.5f, 0}},
      // Pitch past the vertical is read back as the same turn the short way round.
      {{120, 10, 20}, {60, 190, 200}},
      {{180, 0, 0}, {0, 180, 180}},
      // At the poles roll and yaw turn about the same axis: yaw carries it all.
      {{90, 30, 40}, {90, 350, 0}},
      {{270, 30, 40}, {270, 70, 0}},
      {{-90, 0, 15}, {270, 15, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.in));
    const glm::vec3 out = QuatToEuler(EulerToQuat(c.in));
    EXPECT_TRUE(SameAngles(out, c.out));
    EXPECT_TRUE(SameRotation(EulerToQuat(out), EulerToQuat(c.in)));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(out[i], 0.0f);
      EXPECT_LT(out[i], 360.0f);
    }
  }
}

TEST(MathEulerTest, WrapDegreesStaysInsideZeroTo360) {
  struct Case {
    float in;
    float out;
  };
  for (const Case c : {Case{0, 0}, Case{360, 0}, Case{-90, 270}, Case{725, 5}, Case{-720, 0},
                       Case{359.5f, 359.5f}}) {
    EXPECT_FLOAT_EQ(WrapDegrees(c.in), c.out) << c.in;
  }
  // So small a negative angle rounds to 360 once wrapped; it must read 0.
  const float tiny = WrapDegrees(-1e-6f);
  EXPECT_GE(tiny, 0.0f);
  EXPECT_LT(tiny, 360.0f);
}

TEST(MathLookRotationTest, ForwardPointsAlongTheDirectionWithUpAsCloseAsItCanBe) {
  struct Case {
    glm::vec3 forward;
    glm::vec3 up;
    glm::vec3 expectedUp;
  };
  const Case cases[] = {
      {kRight, kUp, kUp},
      {-kForward, kUp, kUp},
      {{0, 0, 5}, kUp, kUp},
      {kForward, kRight, kRight},
      {{1, 1, 0}, kUp, glm::normalize(glm::vec3(-1, 1, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.forward) + " up " + Str(c.up));
    const glm::quat q = LookRotation(c.forward, c.up);
    EXPECT_TRUE(Near(q * kForward, glm::normalize(c.forward), 1e-5f));
    EXPECT_TRUE(Near(q * kUp, c.expectedUp, 1e-5f));
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
  }
  EXPECT_TRUE(SameRotation(LookRotation(kRight), EulerToQuat({0, 90, 0})));
  EXPECT_TRUE(SameRotation(LookRotation({0, -1, 1}), EulerToQuat({45, 0, 0})));
}

TEST(MathLookRotationTest, DegenerateDirectionsGiveAUsableRotation) {
  EXPECT_TRUE(SameRotation(LookRotation(glm::vec3(0.0f)), glm::quat(1, 0, 0, 0)));
  // Straight up or down along the up vector: any up at right angles will do.
  for (const glm::vec3 forward : {kUp, -kUp}) {
    SCOPED_TRACE(Str(forward));
    const glm::quat q = LookRotation(forward);
    EXPECT_TRUE(Near(q * kForward, forward, 1e-5f));
    EXPECT_NEAR(glm::dot(q * kUp, forward), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace engine
