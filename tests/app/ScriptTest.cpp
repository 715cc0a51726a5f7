/*
 * Feeds short scripts to ParseScript and checks what comes back: either a script whose commands
 * each carry a line number, a verb and arguments, or a false result with the reason in the error
 * string. Reasons are matched by their "LINE: " prefix and a telling fragment, so the rest of the
 * wording may change freely. The last tests go through the verb table itself, checking that its
 * rows are usable and that the README shows the same table.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/Script.h"
#include "app/ScriptVerbs.h"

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
  EXPECT_EQ(script->commands[0].verb->words, "wait");
  // The quotes join two words into one argument and are dropped, and the trailing comment leaves
  // no argument behind.
  EXPECT_EQ(script->commands[1].args, std::vector<std::string>{"Play Button"});
  EXPECT_EQ(script->commands[2].verb->words, "expect log");
  EXPECT_EQ(script->commands[2].args, std::vector<std::string>{"Banner ad loaded."});
  EXPECT_EQ(script->commands[3].args, (std::vector<std::string>{"Menu", "BtnSelect", "2"}));
  EXPECT_EQ(script->commands[4].line, 7);
}

TEST(Script, AByteOrderMarkIsSkippedAndEachKindOfLineEndEndsALine) {
  std::string error;
  auto script =
      ParseScript("\xEF\xBB\xBFwait 1\rframes 2\r\rtap Play\r\nkey Escape down\n\rdump", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->commands.size(), 5u);
  const std::vector<std::string_view> verbs{"wait", "frames", "tap", "key", "dump"};
  const std::vector<int> lines{1, 2, 4, 5, 7};
  for (size_t i = 0; i < verbs.size(); ++i) {
    EXPECT_EQ(script->commands[i].verb->words, verbs[i]);
    EXPECT_EQ(script->commands[i].line, lines[i]);
  }
  EXPECT_EQ(script->commands[1].args, std::vector<std::string>{"2"});
  EXPECT_FALSE(ParseScript("wait 1\rwait soon\r", error));
  EXPECT_EQ(error.rfind("2: ", 0), 0u) << error;
  EXPECT_FALSE(ParseScript("wait 1\n\xEF\xBB\xBFwait 1\n", error))
      << "a byte order mark is skipped at the start only";
}

TEST(Script, TheLongestVerbWinsAndExpectLogKeepsTheRestOfTheLine) {
  std::string error;
  auto script = ParseScript(
      "ads latency init 2\nads fail banner No fill here\n"
      "expect log  \"quoted\"  and   spaced \n",
      error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->commands[0].verb->words, "ads latency init");
  EXPECT_EQ(script->commands[0].args, std::vector<std::string>{"2"});
  EXPECT_EQ(script->commands[1].verb->words, "ads fail");
  EXPECT_EQ(script->commands[1].args, (std::vector<std::string>{"banner", "No", "fill", "here"}));
  // For expect log the text is a single argument kept as written, inner quotes and runs of spaces
  // included; only the blanks around it are trimmed.
  EXPECT_EQ(script->commands[2].args, std::vector<std::string>{"\"quoted\"  and   spaced"});
}

// One line the parser must refuse, with a fragment its error must contain. Both point at string
// literals, so copying a case is cheap and nothing needs freeing.
struct BadLine {
  const char* text;
  const char* mention;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, so a
// failed case prints its script line instead of raw bytes.
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << c.text;
}

class RejectedLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(RejectedLines, NameTheLineAndTheReason) {
  std::string error;
  EXPECT_FALSE(ParseScript(std::string("wait 1\n") + GetParam().text + "\n", error));
  // Searching backwards from position 0 can match only at the start, which makes this a
  // starts-with check.
  EXPECT_EQ(error.rfind("2: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().mention), std::string::npos) << error;
}

// Range cases sit just past a limit where they can: 10000001 is one over the longest wait, and
// 3.5e38 fits a double but not a float, whose largest value is about 3.4028e38. Likewise
// 3000000000 is a whole number but exceeds 2147483647, the most a 32-bit int holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedLines,
    ::testing::Values(
        BadLine{"jump 3", "unknown command 'jump'"}, BadLine{"wait", "wait takes 1"},
        BadLine{"wait -1", "wait"}, BadLine{"wait soon", "wait"}, BadLine{"frames 2.5", "frames"},
        BadLine{"frames -1", "frames"}, BadLine{"key Esc down", "'Esc' is not a key"},
        BadLine{"key Escape sideways", "down or up"},
        BadLine{"press Enter", "'Enter' is not a key"},
        BadLine{"pad Z", "'Z' is not a controller button"},
        BadLine{"pad stick left", "pad stick takes 2"}, BadLine{"pad stick 1 up", "two numbers"},
        BadLine{"online wifi", "off, carrier or lan"},
        BadLine{"autoplay fast", "autoplay takes on, still or off"},
        BadLine{"set setting Level one", "integer"},
        BadLine{"set mood happy", "set takes setting, state, field, not 'mood'"},
        BadLine{"expect weather sunny", "not 'weather'"},
        BadLine{"expect", "expect needs one of scene, active"},
        BadLine{"expect scene", "expect scene takes 1"},
        BadLine{"expect field Hero speed 3", "TYPE.FIELD"}, BadLine{"expect log", "expect log"},
        BadLine{"set field Hero speed 3", "set field takes OBJECT TYPE.FIELD VALUE"},
        BadLine{"set field Hero Mover.speed", "set field takes 3"},
        BadLine{"place Hero 1 2", "place takes an object and another"},
        BadLine{"place Hero 1 2 north", "three numbers that fit a float"},
        BadLine{"place Hero 1 2 1e39", "three numbers that fit a float"},
        BadLine{"place Hero", "place takes 2"}, BadLine{"load", "load takes 1"},
        BadLine{"destroy Hero now", "destroy takes 1"}, BadLine{"tap \"Play", "quote"},
        BadLine{"send Hero ApplyDamage lots", "integer"}, BadLine{"dump now", "dump takes 0"},
        BadLine{"ads", "ads needs one of close, tap, clock"}, BadLine{"ads clock -5", "ads clock"},
        BadLine{"ads reward sometimes", "earned or early"},
        BadLine{"expect banner top shown", "visible, hidden or none"},
        // What the run cannot do: a count of frames or a float out of range.
        BadLine{"wait 1e300", "from 0 to 10000000"}, BadLine{"wait 10000001", "from 0 to 10000000"},
        BadLine{"wait inf", "wait"}, BadLine{"wait nan", "wait"},
        BadLine{"axis Horizontal 1e300", "fits a float"},
        BadLine{"axis Horizontal 3.5e38", "fits a float"},
        BadLine{"engine-axis Horizontal 1e300", "fits a float"},
        BadLine{"engine-axis Horizontal -inf", "fits a float"},
        BadLine{"call Menu Go 1e39", "fits a float"},
        BadLine{"place Hero inf 0 0", "three numbers that fit a float"},
        BadLine{"place Hero 0 nan 0", "three numbers that fit a float"},
        BadLine{"pad stick 1e39 0", "two numbers"}, BadLine{"pad stick 0 -inf", "two numbers"},
        BadLine{"axis Horizontal nan", "fits a float"},
        BadLine{"expect near Hero 1e39 0 0 1", "four numbers that fit a float"},
        BadLine{"expect near Hero 0 nan 0 1", "four numbers that fit a float"},
        BadLine{"expect near Hero 0 0 1e39 1", "four numbers that fit a float"},
        BadLine{"expect near Hero 0 0 0 inf", "four numbers that fit a float"},
        BadLine{"expect near Hero 0 0 0 -1", "the distance 0 or more"},
        BadLine{"expect timescale inf", "expect timescale takes a number that fits a float"},
        BadLine{"expect timescale 1e39", "expect timescale takes a number that fits a float"},
        BadLine{"send Hero ApplyDamage 3000000000", "integer"}));

TEST(Script, NumbersTheRunCanTakeAreAccepted) {
  std::string error;
  // These sit on the allowed side of the limits. Numbers too small for full precision, such as
  // 1e-320 as a double or 1e-40 as a float, must not be refused as out of range. A call argument
  // may also be plain text, and a distance of 0 is allowed for expect near.
  EXPECT_TRUE(
      ParseScript("wait 1e-320\nwait 0\nwait 10000000\naxis Horizontal 1e-40\n"
                  "axis Horizontal -3.4e38\nengine-axis \"Mouse X\" 12.5\ncall Menu Go 2.5\n"
                  "call Menu Go some-text\nexpect timescale 1e-320\nexpect near Hero 0 0 0 0\n"
                  "place Hero 3.4e38 0 -3.4e38\n",
                  error))
      << error;
}

TEST(ScriptVerbs, EachIsNamedOnceAndBothCheckedAndRun) {
  std::set<std::string_view> names;
  for (const ScriptVerb& verb : ScriptVerbs()) {
    // insert reports false in second when the name is already in the set, which catches a verb
    // listed twice.
    EXPECT_TRUE(names.insert(verb.words).second) << verb.words;
    EXPECT_TRUE(verb.check) << verb.words;
    EXPECT_TRUE(verb.run) << verb.words;
    EXPECT_FALSE(verb.help.empty()) << verb.words;
    // With fewest above most, no number of arguments could satisfy the verb.
    EXPECT_LE(verb.fewest, verb.most) << verb.words;
  }
}

// The README's table of script commands is the table the parser and the runner use.
TEST(ScriptVerbs, TheReadmeShowsTheTable) {
  std::ifstream in(GAME_README);
  std::ostringstream text;
  // If the README cannot be opened, nothing is copied and the text stays empty, so the search for
  // the table heading below fails with the path in its message.
  text << in.rdbuf();
  const std::string readme = text.str();
  const size_t start = readme.find("| command | meaning |");
  ASSERT_NE(start, std::string::npos) << "no table of commands in " << GAME_README;
  const size_t end = readme.find("\n\n", start);
  // The table ends at the first blank line. The + 1 keeps the newline that closes its last row, so
  // the generated table must end in exactly one newline to match.
  EXPECT_EQ(readme.substr(start, end - start + 1), ScriptVerbTable())
      << "the README's table of script commands should read:\n"
      << ScriptVerbTable();
}

}  // namespace
}  // namespace app
