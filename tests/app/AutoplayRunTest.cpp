#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The bot plays the real scenes, headless, at 30 frames a second so a whole campaign is quick.
class AutoplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() /
            ("autoplay-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The exit status of the game run headless on the store of this test, the transcript in out_.
  int Run(const std::string& flags, const std::string& script = "") {
    std::string command = std::string("'") + GAME_BINARY + "' --headless --fps 30 --settings '" +
                          (root_ / "settings.sqlite").string() + "' " + flags;
    if (!script.empty()) {
      std::ofstream(root_ / "run.script") << script;
      command += " --script '" + (root_ / "run.script").string() + "'";
    }
    command += " >'" + (root_ / "out").string() + "' 2>'" + (root_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(root_ / "out");
    std::ostringstream text;
    text << in.rdbuf();
    out_ = text.str();
    std::ifstream errIn(root_ / "err");
    std::ostringstream errText;
    errText << errIn.rdbuf();
    err_ = errText.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The transcript's lines without their two clocks.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out_);
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      double time = 0.0;
      double real = 0.0;
      words >> time >> real;
      std::string rest;
      std::getline(words, rest);
      lines.push_back(rest.substr(rest.find_first_not_of(' ')));
    }
    return lines;
  }

  fs::path root_;
  std::string out_;
  std::string err_;
};

// Where `line` is found in `lines` from `from` on, or lines.size().
size_t Find(const std::vector<std::string>& lines, const std::string& line, size_t from) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (lines[i] == line) return i;
  }
  return lines.size();
}

bool IsInterstitialShow(const std::string& line) {
  return line.starts_with("ads call interstitial#") && line.ends_with(" show");
}

// Each of `expected` in that order; "" when they all are, else the first one missing.
std::string MissingInOrder(const std::vector<std::string>& lines,
                           const std::vector<std::string>& expected) {
  size_t at = 0;
  for (const std::string& line : expected) {
    at = Find(lines, line, at);
    if (at == lines.size()) return line;
    ++at;
  }
  return "";
}

TEST_F(AutoplayRun, FromAFreshStoreTheBotWinsEveryLevelOfEveryModeInOrder) {
  ASSERT_EQ(Run("--autoplay --seconds 3000"), 0) << err_;
  const std::vector<std::string> lines = Lines();
  std::vector<std::string> expected{"autoplay on", "tap Accept", "tap Guns", "setting weapon = 2",
                                    "tap Play"};
  for (const std::string mode : {"land", "air", "water"}) {
    for (int level = 1; level <= 6; ++level) {
      // Land wins open the next level and, up to level 4, one more gun.
      if (mode == "land" && level <= 5)
        expected.push_back("setting Level = " + std::to_string(level + 1));
      if (mode == "land" && level <= 4)
        expected.push_back("setting weapon = " + std::to_string(level + 2));
      // The boss waits far off: the hero rides there on the motorbike and gets off to fight.
      if (mode == "land" && level == 6) {
        expected.insert(expected.end(), {"autoplay press Switch", "autoplay press Switch"});
      }
      // Every air level is flown.
      if (mode == "air") expected.push_back("autoplay press Fly");
      expected.push_back("autoplay " + mode + " level " + std::to_string(level) + " won");
    }
  }
  expected.push_back("autoplay the campaign is won");
  EXPECT_EQ(MissingInOrder(lines, expected), "") << out_;
  // Not one level lost on the way: the hero kept out of the water and out of the enemies' reach.
  for (const std::string& line : lines) EXPECT_FALSE(line.ends_with(" failed")) << line;

  // Every win asks for an interstitial, shown before the next scene comes.
  for (size_t at = 0; at < lines.size(); ++at) {
    if (!lines[at].starts_with("autoplay ") || !lines[at].ends_with(" won") ||
        lines[at].find(" level ") == std::string::npos)
      continue;
    size_t next = at + 1;
    while (next < lines.size() && !lines[next].starts_with("scene ")) ++next;
    bool shown = false;
    for (size_t i = at; i < next; ++i) shown = shown || IsInterstitialShow(lines[i]);
    EXPECT_TRUE(shown) << "no interstitial after '" << lines[at] << "'";
  }

  // The store keeps the progress for the next run.
  EXPECT_EQ(
      Run("",
          "expect setting Level 6\nexpect setting weapon 6\nexpect setting levelConditions 6\n"
          "expect setting levelConditionsM2 6\nexpect setting levelConditionsM3 6\n"),
      0)
      << err_;
}

TEST_F(AutoplayRun, OneSeedPlaysOneGameAndAnotherSeedAnother) {
  const std::string flags = "--autoplay --seconds 120 --seed ";
  ASSERT_EQ(Run(flags + "5"), 0) << err_;
  const std::string first = out_;
  fs::remove(root_ / "settings.sqlite");
  ASSERT_EQ(Run(flags + "5"), 0) << err_;
  EXPECT_EQ(out_, first);
  fs::remove(root_ / "settings.sqlite");
  ASSERT_EQ(Run(flags + "6"), 0) << err_;
  EXPECT_NE(out_, first);
  EXPECT_NE(out_.find("autoplay land level 2 won"), std::string::npos) << out_;
}

// A bot that stands still in a level: the enemies bring the hero down, and after the fail popup
// the bot plays the level again. Some heroes last past the first ad break.
struct StillRun {
  const char* name;
  const char* script;
  const char* failed;
  const char* scene;
  bool pastAnAdBreak;  // the hero lasts past the 60 s of play that bring an ad break
};

void PrintTo(const StillRun& run, std::ostream* os) {
  *os << run.name;
}

class StandingStill : public AutoplayRun, public ::testing::WithParamInterface<StillRun> {};

TEST_P(StandingStill, TheHeroFallsAndTheBotPlaysTheLevelAgain) {
  const StillRun& run = GetParam();
  ASSERT_EQ(Run("", run.script), 0) << err_;
  const std::vector<std::string> lines = Lines();
  EXPECT_EQ(
      MissingInOrder(lines, {"autoplay still", "tap Popups/Story/OK", run.failed,
                             "tap EndCanvas/Failed/Replay", run.scene, "tap Popups/Story/OK"}),
      "")
      << out_;
  if (!run.pastAnAdBreak) return;
  const size_t failed = Find(lines, run.failed, 0);
  const size_t announced = Find(lines, "autoplay ad break: Ad in 3s", 0);
  ASSERT_LT(announced, failed) << out_;
  bool shown = false;
  for (size_t i = announced; i < failed; ++i) shown = shown || IsInterstitialShow(lines[i]);
  EXPECT_TRUE(shown) << "no interstitial in the ad break\n" << out_;
}

INSTANTIATE_TEST_SUITE_P(
    EachMode, StandingStill,
    ::testing::Values(
        // At the start of land level 1: the camp's patrol comes to him within 90 s of play.
        StillRun{"land",
                 "set setting Policy 1\nwait 2\nset state Mode 1\nset setting levelConditions 1\n"
                 "load Land\nautoplay still\nwait 96\n",
                 "autoplay land level 1 failed", "scene Land (5)", true},
        // On foot under the flak gun of the third rock of air level 2, by its hand-over point.
        StillRun{"air",
                 "set setting Policy 1\nwait 2\nset state Mode 2\nset setting levelConditionsM2 2\n"
                 "load Air\nautoplay still\nwait 1\nplace Player -127 0 18\nwait 80\n",
                 "autoplay air level 2 failed", "scene Air (6)", true},
        // On the pier of water level 4: the gunboats' near routes and the escort reach him there.
        StillRun{"water",
                 "set setting Policy 1\nwait 2\nset state Mode 3\nset setting levelConditionsM3 4\n"
                 "load Water\nautoplay still\nwait 90\n",
                 "autoplay water level 4 failed", "scene Water (7)", true}),
    [](const ::testing::TestParamInfo<StillRun>& param) { return std::string(param.param.name); });

// A hero who never fires, in every level of every mode: on land and water he stands at the start,
// in the air he takes off and leaves the stick at rest. The enemies come to him and bring him
// down within 90 s of play from the story's OK. The store is the campaign's by then: air and
// water are played after the land levels.
struct Mode {
  const char* name;
  int number;
  const char* scene;
  const char* levelKey;
};

constexpr Mode kModes[] = {{"land", 1, "Land", "levelConditions"},
                           {"air", 2, "Air", "levelConditionsM2"},
                           {"water", 3, "Water", "levelConditionsM3"}};

void PrintTo(const Mode& mode, std::ostream* os) {
  *os << mode.name;
}

class NeverFiring : public AutoplayRun,
                    public ::testing::WithParamInterface<std::tuple<Mode, int>> {
 protected:
  // The game time of the first transcript line that ends with `text`, if any.
  std::optional<double> TimeOf(const std::string& text) const {
    std::istringstream in(out_);
    for (std::string line; std::getline(in, line);) {
      if (line.ends_with(text)) return std::stod(line);
    }
    return std::nullopt;
  }
};

TEST_P(NeverFiring, TheEnemiesBringHimDownWithinNinetySecondsOfPlay) {
  const auto& [mode, level] = GetParam();
  const std::string n = std::to_string(level);
  const std::string landDone =
      mode.number == 1 ? "" : "set setting Level 6\nset setting levelConditions 6\n";
  const std::string takeOff =
      mode.number == 2 ? "wait 1\nbutton Fly down\nframes 1\nbutton Fly up\n" : "";
  ASSERT_EQ(Run("", "set setting Policy 1\nwait 2\n" + landDone + "set state Mode " +
                        std::to_string(mode.number) + "\nset setting " + mode.levelKey + " " + n +
                        "\nload " + mode.scene + "\nautoplay still\n" + takeOff + "wait 95\n"),
            0)
      << err_;
  const std::optional<double> ok = TimeOf("tap Popups/Story/OK");
  ASSERT_TRUE(ok) << out_;
  const std::optional<double> died = TimeOf("sound death.hero from Player");
  ASSERT_TRUE(died) << "he still lives after 95 s";
  EXPECT_LE(*died - *ok, 90.0);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, NeverFiring,
                         ::testing::Combine(::testing::ValuesIn(kModes), ::testing::Range(1, 7)),
                         [](const ::testing::TestParamInfo<std::tuple<Mode, int>>& param) {
                           return std::string(std::get<0>(param.param).name) + "_level" +
                                  std::to_string(std::get<1>(param.param));
                         });

}  // namespace
