/*
 * Reads and writes fields of the live game record by name, with the values as text. Each test
 * starts from a reset record, so a number it did not set itself is a default.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/SessionStateFields.h"

namespace game {
namespace {

class StateFields : public ::testing::Test {
 protected:
  void SetUp() override { GameManager::ResetInstanceForTests(); }
};

TEST_F(StateFields, ReadTheLiveRecordAsText) {
  GameManager::Instance().EnemyCounter = 12;
  EXPECT_EQ(ReadStateField("EnemyCounter"), "12");
  EXPECT_EQ(ReadStateField("MobileController"), "true");
  EXPECT_EQ(ReadStateField("AIM_SMOOTH"), "35");
  // An unknown name gives no value at all, which a caller can tell from an empty text.
  EXPECT_EQ(ReadStateField("noSuchField"), std::nullopt);
}

TEST_F(StateFields, WritesGoIntoTheRecord) {
  std::string error;
  ASSERT_TRUE(WriteStateField("Mode", "1", error)) << error;
  ASSERT_TRUE(WriteStateField("isFly", "true", error)) << error;
  ASSERT_TRUE(WriteStateField("timeCounter", "12.5", error)) << error;
  EXPECT_EQ(GameManager::Instance().Mode, 1);
  EXPECT_TRUE(GameManager::Instance().isFly);
  EXPECT_FLOAT_EQ(GameManager::Instance().timeCounter, 12.5f);
}

struct BadWrite {
  const char* field;
  const char* text;
};

// GoogleTest finds this by overload and prints a failing case as, say, "Mode=2x".
void PrintTo(const BadWrite& c, std::ostream* os) {
  *os << c.field << '=' << c.text;
}

class RejectedWrites : public StateFields, public ::testing::WithParamInterface<BadWrite> {};

TEST_P(RejectedWrites, LeaveTheRecordAloneAndSayWhy) {
  std::string error;
  EXPECT_FALSE(WriteStateField(GetParam().field, GetParam().text, error));
  EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
  // These are the values after a reset, checked whichever field the case aimed at.
  EXPECT_EQ(GameManager::Instance().Mode, 3);
  EXPECT_FALSE(GameManager::Instance().win);
  EXPECT_EQ(GameManager::Instance().timeCounter, 10.0f);
}

// "2x" would pass a parser that stops at the first non-digit, and 1e39 is beyond the largest
// float, about 3.4e38. A bool takes "true" but not "1".
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedWrites,
    ::testing::Values(BadWrite{"Mode", "two"}, BadWrite{"Mode", "2x"}, BadWrite{"Mode", ""},
                      BadWrite{"win", "1"}, BadWrite{"win", "yes"}, BadWrite{"nothing", "1"},
                      BadWrite{"timeCounter", "inf"}, BadWrite{"timeCounter", "-inf"},
                      BadWrite{"timeCounter", "nan"}, BadWrite{"timeCounter", "1e39"}));

}  // namespace
}  // namespace game
