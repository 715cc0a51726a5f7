#include <gtest/gtest.h>

#include "app/Script.h"

namespace app {
namespace {

TEST(Script, ReadsCommandsSkippingCommentsAndBlankLines) {
  std::string error;
  auto script = ParseScript(
      "# a comment\n\nwait 1.5\ntap \"Play Button\"  # trailing\nexpect log Banner ad loaded.  \n"
      "call Menu BtnSelect 2\r\nkey Escape down\n",
      error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->commands.size(), 5u);
  EXPECT_EQ(script->commands[0].line, 3);
  EXPECT_EQ(script->commands[1].args, std::vector<std::string>{"Play Button"});
  EXPECT_EQ(script->commands[2].args, (std::vector<std::string>{"log", "Banner ad loaded."}));
  EXPECT_EQ(script->commands[3].args, (std::vector<std::string>{"Menu", "BtnSelect", "2"}));
  EXPECT_EQ(script->commands[4].line, 7);
}

struct BadLine {
  const char* text;
  const char* mention;
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << c.text; }

class RejectedLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(RejectedLines, NameTheLineAndTheReason) {
  std::string error;
  EXPECT_FALSE(ParseScript(std::string("wait 1\n") + GetParam().text + "\n", error));
  EXPECT_EQ(error.rfind("2: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().mention), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedLines,
    ::testing::Values(BadLine{"jump 3", "unknown command 'jump'"}, BadLine{"wait", "wait"},
                      BadLine{"wait -1", "wait"}, BadLine{"wait soon", "wait"},
                      BadLine{"frames 2.5", "frames"}, BadLine{"key Esc down", "'Esc' is not a key"},
                      BadLine{"key Escape sideways", "down or up"},
                      BadLine{"online wifi", "off, carrier or lan"},
                      BadLine{"set setting Level one", "integer"}, BadLine{"set mood happy", "set"},
                      BadLine{"expect weather sunny", "cannot check 'weather'"},
                      BadLine{"expect scene", "expect scene takes 1"},
                      BadLine{"expect field Hero speed 3", "TYPE.FIELD"},
                      BadLine{"expect log", "expect log"}, BadLine{"tap \"Play", "quote"},
                      BadLine{"send Hero ApplyDamage lots", "integer"}));

}  // namespace
}  // namespace app
