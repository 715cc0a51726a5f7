/*
 * Checks that a joystick limits its axes to -1 to 1, refuses values that are not finite, and shows
 * what was fed only once BeginFrame has run. Axes and buttons are looked up by exact name, and a
 * name never fed reads as idle.
 */
#include "platform/input/Joystick.h"

#include <gtest/gtest.h>

#include <limits>

namespace input {
namespace {

TEST(JoystickTest, AxesAreClampedToTheStickRange) {
  // Values within the range, its end included, pass unchanged; 1.5 becomes 1 and -7 becomes -1.
  const struct {
    float fed;
    float read;
  } cases[] = {{0.25f, 0.25f}, {-0.8f, -0.8f}, {1.0f, 1.0f},
               {1.5f, 1.0f},   {-7.0f, -1.0f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    Joystick joystick;
    // A value out of range is still accepted and then limited, unlike NaN or infinity, for which
    // SetAxis returns false.
    EXPECT_TRUE(joystick.SetAxis("Horizontal", c.fed));
    joystick.BeginFrame();
    EXPECT_EQ(joystick.GetAxis("Horizontal"), c.read) << c.fed;
  }
}

TEST(JoystickTest, ANonFiniteAxisValueIsRejectedAndTheOldOneKept) {
  Joystick joystick;
  joystick.SetAxis("Vertical", -0.5f);
  for (const float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(joystick.SetAxis("Vertical", bad));
    joystick.BeginFrame();
    EXPECT_EQ(joystick.GetAxis("Vertical"), -0.5f) << bad;
  }
}

TEST(JoystickTest, AxesLatchAtTheStartOfAFrame) {
  Joystick joystick;
  joystick.SetAxis("Mouse X", 0.3f);
  EXPECT_EQ(joystick.GetAxis("Mouse X"), 0.0f);
  joystick.BeginFrame();
  joystick.SetAxis("Mouse X", -0.9f);
  // The feed made during the frame leaves 0.3 in place until the next BeginFrame.
  EXPECT_EQ(joystick.GetAxis("Mouse X"), 0.3f);
  joystick.BeginFrame();
  EXPECT_EQ(joystick.GetAxis("Mouse X"), -0.9f);
}

TEST(JoystickTest, NamesNeverFedReadIdleAndNamesAreIndependent) {
  Joystick joystick;
  joystick.SetButton("Fire1", true);
  joystick.SetAxis("Horizontal", 1.0f);
  joystick.BeginFrame();

  EXPECT_TRUE(joystick.ButtonHeld("Fire1"));
  EXPECT_FALSE(joystick.ButtonHeld("Fire2"));
  // Differs from the pressed button only in case, so it counts as another name.
  EXPECT_FALSE(joystick.ButtonWentDown("fire1"));
  EXPECT_EQ(joystick.GetAxis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace input
