/*
 * Checks the rules of Input by name and by value: which key names exist, how axes keep their
 * values, and how the pointer's position and press go together. Setters only record what is fed,
 * and BeginFrame makes it readable, so each test feeds, begins a frame and then reads. Refused
 * input is checked twice, by the false it returns and by the old value still being there a frame
 * later.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace input {
namespace {

TEST(InputKeyNamesTest, KnowsTheKeysByTheirExactNames) {
  for (const char* name :
       {"A",     "N",         "O",          "Z",           "0",  "9",    "Escape",
        "Space", "Return",    "Tab",        "Backspace",   "Up", "Down", "Left",
        "Right", "LeftShift", "RightShift", "LeftControl", "F1", "F12"}) {
    EXPECT_TRUE(Input::IsKnownKey(name)) << name;
  }
  // Near misses: wrong case, added spaces, doubled characters, and function keys outside F1 to F12
  // or written with a leading zero. The match is exact, with no trimming or case folding.
  for (const char* name : {"", "a", "n", "escape", "ESCAPE", "Esc", "Escape ", " A", "AA", "10",
                           "F0", "F13", "F01", "f1", "Shift", "Control", "Enter", "Joystick1"}) {
    EXPECT_FALSE(Input::IsKnownKey(name)) << '"' << name << '"';
  }
}

TEST(InputKeyNamesTest, TheListOfKnownKeysHoldsEachKnownKeyOnce) {
  const std::vector<std::string>& keys = Input::KnownKeys();
  // 26 letters, 10 digits and 27 other keys make 63; adding a key means changing this sum.
  EXPECT_EQ(keys.size(), 26u + 10u + 27u);
  for (const std::string& key : keys) {
    EXPECT_TRUE(Input::IsKnownKey(key)) << key;
    EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 1) << key;
  }
}

TEST(InputKeyNamesTest, AnUnknownKeyNameIsRejectedAndReadsAsUp) {
  Input input;
  // The refused names must not be taken for Escape either, which is why the correct name is read
  // below as well.
  EXPECT_FALSE(input.SetKey("escape", true));
  EXPECT_FALSE(input.SetKey("Esc", true));
  input.BeginFrame();

  EXPECT_FALSE(input.KeyHeld("Escape"));
  EXPECT_FALSE(input.KeyWentDown("Escape"));
  // Reading by an unknown name is allowed and gives up, the same as a key that was never pressed.
  EXPECT_FALSE(input.KeyHeld("escape"));
  EXPECT_FALSE(input.KeyWentDown("Esc"));
}

TEST(InputKeyNamesTest, KeysAreIndependentOfEachOther) {
  Input input;
  EXPECT_TRUE(input.SetKey("N", true));
  EXPECT_TRUE(input.SetKey("O", true));
  input.BeginFrame();
  // N is not fed again, yet stays held in the second frame, while O gets its went up edge there.
  input.SetKey("O", false);
  input.BeginFrame();

  EXPECT_TRUE(input.KeyHeld("N"));
  EXPECT_FALSE(input.KeyHeld("O"));
  EXPECT_TRUE(input.KeyWentUp("O"));
  EXPECT_FALSE(input.KeyWentUp("N"));
}

// Engine axes carry mouse deltas and the like, so they are not clamped.
TEST(InputAxesTest, ReadTheLastValueFedBeforeTheFrameUnclamped) {
  Input input;
  input.SetAxis("Mouse X", 0.5f);
  input.SetAxis("Mouse X", 12.5f);
  input.SetAxis("RotateY", -3.0f);
  // Fed but not yet readable, since no frame has begun.
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);

  input.BeginFrame();
  // The later of the two feeds replaces the earlier; they are not added up to 13.
  EXPECT_EQ(input.GetAxis("Mouse X"), 12.5f);
  EXPECT_EQ(input.GetAxis("RotateY"), -3.0f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);

  input.BeginFrame();
  EXPECT_EQ(input.GetAxis("Mouse X"), 12.5f) << "an axis keeps its value until fed again";
}

TEST(InputAxesTest, ANonFiniteValueIsRejectedAndTheOldOneKept) {
  Input input;
  input.SetAxis("Horizontal", 0.75f);
  for (const float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(input.SetAxis("Horizontal", bad));
    // A frame begins after each bad value, so one that had been recorded in spite of the refusal
    // would show up here.
    input.BeginFrame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.75f) << bad;
  }
}

TEST(InputPointerTest, ThePositionIsTheLastOneFedBeforeTheFrame) {
  Input input;
  input.SetPointer({100.0f, 50.0f}, true);
  input.SetPointer({120.0f, 55.0f}, true);
  input.BeginFrame();
  // Comes after BeginFrame, so both the new position and the release wait for the next frame.
  input.SetPointer({300.0f, 10.0f}, false);

  EXPECT_EQ(input.PointerPosition(), glm::vec2(120.0f, 55.0f));
  EXPECT_TRUE(input.PointerHeld());

  input.BeginFrame();
  EXPECT_EQ(input.PointerPosition(), glm::vec2(300.0f, 10.0f));
  EXPECT_TRUE(input.PointerWentUp());
}

TEST(InputPointerTest, ANonFinitePositionIsRejectedWithItsPress) {
  Input input;
  input.SetPointer({5.0f, 6.0f}, false);
  // One bad coordinate refuses the whole call: the good coordinate and the press are dropped with
  // it, so position and press never come from different feeds.
  EXPECT_FALSE(input.SetPointer({std::nanf(""), 6.0f}, true));
  EXPECT_FALSE(input.SetPointer({5.0f, std::numeric_limits<float>::infinity()}, true));
  input.BeginFrame();

  EXPECT_EQ(input.PointerPosition(), glm::vec2(5.0f, 6.0f));
  EXPECT_FALSE(input.PointerWentDown());
}

}  // namespace
}  // namespace input
