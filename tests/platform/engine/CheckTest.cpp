// Programmer misuse: a failed check reaches the handler with its message, and reads as false so
// the caller takes its safe path; without a handler a debug build stops at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Check.h"

namespace engine {
namespace {

std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}

class CheckTest : public ::testing::Test {
 protected:
  CheckTest() {
    Reports().clear();
    previous_ = SetMisuseHandler([](std::string_view message) { Reports().emplace_back(message); });
  }
  ~CheckTest() override { SetMisuseHandler(previous_); }

 private:
  MisuseHandler previous_ = nullptr;
};

TEST_F(CheckTest, AHeldConditionSaysNothingAndAFailedOneIsReportedAndReadsFalse) {
  const int size = 3;
  EXPECT_TRUE(ENGINE_CHECK(size == 3, "never said"));
  EXPECT_TRUE(Reports().empty());

  EXPECT_FALSE(ENGINE_CHECK(size > 5, "a slot index past the end"));
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0].rfind("a slot index past the end (size > 5 failed at ", 0), 0u)
      << Reports()[0];
  EXPECT_NE(Reports()[0].find("CheckTest.cpp:"), std::string::npos) << Reports()[0];
}

#ifndef NDEBUG
TEST(CheckDeathTest, WithoutAHandlerADebugBuildStops) {
  EXPECT_DEATH((void)ENGINE_CHECK(1 + 1 == 3, "arithmetic is off"), "misuse: arithmetic is off");
}
#endif

}  // namespace
}  // namespace engine
