// The runner in process, on small scenes of its own: taps against the ad layer, the log lines it
// keeps for `expect log`, and the verbs that reach into the scene (fields, loads, destroys, moves).

#include <gtest/gtest.h>

#include <sstream>

#include "SceneFilesSession.h"
#include "app/GameSession.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "core/GameManager.h"
#include "platform/ads_sdk/TestUnits.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Describe.h"
#include "platform/engine/RegisteredTypes.h"

namespace app {
namespace {

// A bound method that takes a number, for `call` and `send`.
class Dial : public engine::Behaviour {
 public:
  float turned = 0.0f;
  // Adds instead of storing, so the total tells how many calls arrived and with what: 2, 3 and 0.5
  // must end at 5.5.
  void Turn(float by) { turned += by; }

  // The description is what lets a script reach the type by name: `expect field` reads `turned`,
  // and `call` and `send` find Turn.
  ENGINE_DESCRIBE(Dial) {
    ENGINE_FIELD(turned);
    ENGINE_METHOD(Turn);
  }
};
// Registered under its type name, so that the scene text below can put a "Dial" on the label.
ENGINE_REGISTER(Dial);

// Two buttons on a canvas: one in the bottom-left corner, where the game's large banner goes,
// and one in the middle of the screen.
constexpr char kMenu[] = R"({"objects": [
  {"name": "Canvas", "behaviours": [{"type": "Canvas"}], "children": [
    {"name": "Corner", "behaviours": [
      {"type": "RectLayout", "fields": {"anchor": "BottomLeft", "x": 40, "y": 40, "width": 160, "height": 80}},
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "Middle", "behaviours": [
      {"type": "RectLayout", "fields": {"anchor": "Center", "width": 160, "height": 80}},
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "Label", "position": [4, 5, 6], "behaviours": [
      {"type": "Text"}, {"type": "ActiveSwitch"}, {"type": "Dial"}]}]}]})";
// Shares no object name with the menu scene, so finding Elsewhere, or not, tells which scene is
// loaded.
constexpr char kOther[] = R"({"objects": [{"name": "Elsewhere"}]})";

// GoogleTest builds the fixture anew for each test, so each starts on its own session in the menu
// scene. Within a test the session lives on from one Run to the next, and later scripts see what
// earlier ones changed.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests use `session_` without
  // checking it.
  void SetUp() override { ASSERT_TRUE(session_) << files_.error; }

  // Runs `text` and returns "" when it held, else the failure.
  std::string Run(const std::string& text) {
    std::string error;
    const auto script = ParseScript(text, error);
    // A script that does not parse comes back as a failure text, so a typing mistake in a test
    // cannot pass as "".
    if (!script) return "bad script: " + error;
    // A new runner for each call: line numbers start again at 1, and the log lines and sounds of
    // an earlier script no longer count for `expect log` and `expect sound`. The nullopt gives the
    // run no time limit.
    ScriptRunner runner(*session_, std::nullopt);
    switch (runner.Run(*script)) {
      case ScriptRunner::Outcome::Held:
        return "";
      case ScriptRunner::Outcome::Failed:
        return runner.Failure();
      // A stopped run neither held nor failed a line, so it gets a text that no test here expects.
      case ScriptRunner::Outcome::Stopped:
        break;
    }
    return "stopped before the end";
  }

  // Creates and loads a banner, then runs frames until it is up. The fixture keeps the pointer, so
  // a test can still hide the banner through `banners_.back()`.
  void ShowBanner(ads_sdk::BannerPlace place) {
    banners_.push_back(session_->Ads().CreateBanner(ads_sdk::kTestBannerUnit,
                                                    ads_sdk::BannerSize::MediumRectangle, place));
    banners_.back()->Load(ads_sdk::Request{});
    // Two frames suffice because the ads settings given to `files_` put the load latency at 0.
    ASSERT_EQ(Run("frames 2\n"), "");
  }

  // Must stay above the two references, which bind to its members: fields are initialised in the
  // order they are declared. Menu comes first in the list, so the session starts there.
  SceneFilesSession files_{{{"Menu", kMenu}, {"Other", kOther}}, {{"latency", "load", "0"}}};
  std::ostringstream& transcript_ = files_.transcript;
  std::unique_ptr<GameSession>& session_ = files_.session;
  // Declared last and so destroyed first: the fixture lets go of its banners while the session
  // that made them still exists.
  std::vector<std::shared_ptr<ads_sdk::Banner>> banners_;
};

TEST_F(ScriptRunnerTest, ATapOnAButtonUnderAShownBannerFailsNamingTheBanner) {
  // The tap works before the banner is up, so the later failure can only come from the banner.
  ASSERT_EQ(Run("tap Corner\n"), "");
  ShowBanner(ads_sdk::BannerPlace::BottomLeft);
  ASSERT_EQ(Run("expect banner bottom-left visible\n"), "");
  EXPECT_EQ(Run("frames 1\ntap Corner\n"),
            "line 2: the button 'Corner' is under the banner at bottom-left");
  EXPECT_EQ(Run("tap Middle\n"), "") << "a button clear of the banner is tapped";
  banners_.back()->Hide();
  EXPECT_EQ(Run("tap Corner\n"), "") << "a hidden banner covers nothing";
}

TEST_F(ScriptRunnerTest, AFullScreenAdCoversEveryButton) {
  // A banner at the top leaves Middle free; it serves only as the way to a full-screen page, so
  // the refusal below comes from that page.
  ShowBanner(ads_sdk::BannerPlace::Top);
  ASSERT_EQ(Run("ads tap top\n"), "");  // the banner's page goes full screen
  EXPECT_EQ(Run("tap Middle\n"),
            "line 1: the button 'Middle' is under the full-screen ad on screen");
  EXPECT_EQ(Run("ads close\ntap Middle\n"), "");
}

// The focus of keys and controllers, as the window drives it: hidden until the first move, not
// taken by a full-screen ad, pressing as a click does.
TEST_F(ScriptRunnerTest, KeysAndAControllerMoveTheFocusAndPressTheButtonOnIt) {
  ShowBanner(ads_sdk::BannerPlace::Top);
  ASSERT_EQ(Run("ads tap top\n"), "");
  EXPECT_EQ(Run("press Down\nexpect focus none\npad Left\nexpect focus none\n"), "")
      << "the player closes a full-screen ad first";
  // The moves made under the ad were dropped, not saved up: closing it brings no focus.
  ASSERT_EQ(Run("ads close\nexpect focus none\n"), "");
  // The first move only makes the focus appear, on Middle, whichever way it points. Return then
  // presses that button, which the transcript records as a click would be.
  EXPECT_EQ(Run("press Up\nexpect focus Middle\npress Return\n"), "");
  EXPECT_NE(transcript_.str().find("press Middle"), std::string::npos);
  // The stick is pushed mostly left with a slight tilt, and that counts as a move left. It goes
  // back to the centre before the pad's own button is used.
  EXPECT_EQ(Run("pad stick -1 -0.2\nexpect focus Corner\npad stick 0 0\npad Right\n"
                "expect focus Middle\n"),
            "");
  EXPECT_EQ(Run("expect focus Corner\n"), "line 1: expected the focus on 'Corner', found 'Middle'");
}

// A line logged every frame: the runner keeps what the next `expect log` needs, and the session
// lets go of every line once it is in the transcript.
TEST_F(ScriptRunnerTest, LogLinesAreWatchedForTheNextExpectationAndNotPiledUp) {
  // The system below holds this local by reference and stays in the world after the test body
  // ends, so no frame may run after that. The count also carries on from one script to the next.
  int frame = 0;
  session_->World().AddSystem(engine::World::Phase::FrameBegin,
                              [&] { session_->GetLog().Info("frame " + std::to_string(++frame)); });
  // Frame 2 is 2998 lines old when it is looked for, so the runner must keep more than a short
  // tail. The two frames after that check log 3001 and 3002.
  EXPECT_EQ(Run("frames 3000\nexpect log frame 2\nframes 2\nexpect log frame 3002\n"), "");
  EXPECT_TRUE(session_->GetLog().TakeLines().empty()) << "the log keeps nothing after a frame";

  // These frames log 3003 to 3502, which is 500 lines, and the last 8 start at 3495. Frame 2 was
  // logged under an earlier runner and is not found again.
  const std::string failure = Run("frames 500\nexpect log frame 2\n");
  EXPECT_NE(failure.find(
                "line 2: expected the log line \"frame 2\" since the last check, found 500 lines, "
                "the last 8: \"frame 3495\""),
            std::string::npos)
      << failure;
  EXPECT_NE(failure.find("\"frame 3502\""), std::string::npos) << failure;
  // The first check uses up the only line of this script, so the second, for the same text, has
  // nothing left to look at.
  EXPECT_EQ(Run("frames 1\nexpect log frame 3503\nexpect log frame 3503\n"),
            "line 3: expected the log line \"frame 3503\" since the last check, found no log line")
      << "a line counts for one check only";
}

// Sounds started every 10th frame, and once a hit: each `expect sound` looks at what started
// since the one before it, or since its script began.
TEST_F(ScriptRunnerTest, ExpectSoundSeesTheClipsStartedSinceTheLastOne) {
  int frame = 0;
  session_->World().AddSystem(engine::World::Phase::FrameBegin, [&] {
    ++frame;
    if (frame % 10 == 0) audio::PlayClipAtPoint(session_->World(), "shot.rifle", {0, 0, 0});
    if (frame == 25) audio::PlayClipAtPoint(session_->World(), "hit.hero", {0, 0, 0});
  });
  // Rifle shots start at frames 10, 20 and 30 and the hit at 25. The check for the hit matches and
  // also clears the three shots, so the next check finds none, though a shot came after the hit.
  EXPECT_EQ(Run("frames 30\nexpect sound hit.hero\nexpect sound shot.rifle\n"),
            "line 3: expected the sound shot.rifle since the last check, found none");
  EXPECT_EQ(Run("expect sound shot.rifle\n"),
            "line 1: expected the sound shot.rifle since the last check, found none")
      << "what played before the script does not count";
  // Frames 31 to 50 hold the shots of 40 and 50 and no hit, hence "x2".
  EXPECT_EQ(Run("frames 20\nexpect sound hit.hero\n"),
            "line 2: expected the sound hit.hero since the last check, found shot.rifle x2");
  // Frames 51 to 60 hold one shot, at 60.
  EXPECT_EQ(Run("frames 10\nexpect sound shot.rifle\n"), "");
  EXPECT_NE(transcript_.str().find("sound hit.hero from One shot audio"), std::string::npos);
}

TEST_F(ScriptRunnerTest, TheSessionDropsLogLinesWhenNoScriptWatches) {
  session_->GetLog().Info("written before a frame");
  // Frame is called directly, with no runner in place: the session alone moves the line to the
  // transcript and then drops it.
  session_->Frame();
  EXPECT_TRUE(session_->GetLog().TakeLines().empty());
  EXPECT_NE(transcript_.str().find("log info: written before a frame"), std::string::npos);
}

TEST_F(ScriptRunnerTest, SetFieldWritesPlainValuesAsTheScenesWriteThem) {
  // Values are written in the form of the scene files and read back in the form of `expect field`,
  // and the two can differ: [1,0.5,0] reads as 1,0.5,0, and the enum name Right as its number, 2,
  // counting from Left at 0. For a text field the word true is plain text.
  EXPECT_EQ(Run("set field Canvas/Middle Image.alpha 0.25\n"
                "expect field Canvas/Middle Image.alpha 0.25\n"
                "set field Canvas/Middle Image.color [1,0.5,0]\n"
                "expect field Canvas/Middle Image.color 1,0.5,0\n"
                "set field Canvas/Label Text.text \"two words\"\n"
                "expect field Canvas/Label Text.text \"two words\"\n"
                "set field Canvas/Label Text.text true\n"
                "expect field Canvas/Label Text.text true\n"
                "set field Canvas/Label Text.alignment Right\n"
                "expect field Canvas/Label Text.alignment 2\n"
                "set field Canvas/Label Text.alignment 0\n"
                "expect field Canvas/Label Text.alignment 0\n"),
            "");
  // A vector must match in full; leading components that agree are not enough.
  EXPECT_EQ(Run("expect field Canvas/Middle Image.color 1,0.5\n"),
            "line 1: expected Image.color of 'Canvas/Middle' = 1,0.5, found 1,0.5,0");
}

struct FieldRefusal {
  const char* line;
  const char* failure;
};

// GoogleTest finds this overload by the argument's type and prints the script line for a failing
// case, where it would otherwise print the struct's bytes.
void PrintTo(const FieldRefusal& c, std::ostream* os) {
  *os << c.line;
}

class SetFieldRefusals : public ScriptRunnerTest,
                         public ::testing::WithParamInterface<FieldRefusal> {};

TEST_P(SetFieldRefusals, NameWhatIsWrong) {
  EXPECT_EQ(Run(std::string(GetParam().line) + "\n"), GetParam().failure);
  // The scene gives no alpha, so 1 is the value it starts with; an alpha case that wrote before
  // refusing would change it.
  EXPECT_EQ(Run("expect field Canvas/Middle Image.alpha 1\n"), "") << "nothing was written";
}

// The cases go from a value of the wrong kind, through a field, behaviour or object that does not
// exist, to numbers out of range. 1e39 fits a double but not a float, which ends near 3.4e38, and
// 2147483648 is one more than a 32-bit int holds. One bad component refuses the whole colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetFieldRefusals,
    ::testing::Values(
        FieldRefusal{"set field Canvas/Middle Image.alpha lots",
                     "line 1: Image.alpha takes a number, not 'lots'"},
        FieldRefusal{"set field Canvas/Middle Image.alpha true",
                     "line 1: Image.alpha takes a number, not 'true'"},
        FieldRefusal{"set field Canvas/Label Text.fontSize 2.5",
                     "line 1: Text.fontSize takes an integer, not '2.5'"},
        FieldRefusal{"set field Canvas/Label Text.alignment Up",
                     "line 1: Text.alignment takes one of [Left, Center, Right] or an integer, "
                     "not 'Up'"},
        FieldRefusal{"set field Canvas Canvas.camera Canvas",
                     "line 1: Canvas.camera is not a plain value (true or false, a number, text, "
                     "an enum)"},
        FieldRefusal{"set field Canvas/Middle Image.size 3", "line 1: Image has no field 'size'"},
        FieldRefusal{"set field Canvas/Middle Text.text hi", "line 1: 'Canvas/Middle' has no Text"},
        FieldRefusal{"set field Nobody Image.alpha 1", "line 1: there is no object named 'Nobody'"},
        // Numbers the field would store infinite or wrapped.
        FieldRefusal{"set field Canvas/Middle Image.alpha 1e39",
                     "line 1: Image.alpha takes a number that fits a float, not '1e39'"},
        FieldRefusal{"set field Canvas/Middle Image.alpha -1e300",
                     "line 1: Image.alpha takes a number that fits a float, not '-1e300'"},
        FieldRefusal{"set field Canvas/Middle Image.color [0,1e39,0]",
                     "line 1: Image.color takes [x, y, z] of numbers that fit a float, not "
                     "'[0,1e39,0]'"},
        FieldRefusal{"set field Canvas/Label Text.fontSize 2147483648",
                     "line 1: Text.fontSize takes an integer from -2147483648 to 2147483647, not "
                     "'2147483648'"},
        FieldRefusal{"set field Canvas/Label Text.alignment -2147483649",
                     "line 1: Text.alignment takes an integer from -2147483648 to 2147483647, not "
                     "'-2147483649'"}));

TEST_F(ScriptRunnerTest, SetFieldTakesTheLargestNumbersTheFieldHolds) {
  // The accepted side of the limits refused above. The first number is the lowest finite float,
  // read back with six digits as -3.40282e38. The last pair shows that 1e39 is fine as text, where
  // no range applies.
  EXPECT_EQ(Run("set field Canvas/Middle Image.alpha -3.4028234663852886e38\n"
                "expect field Canvas/Middle Image.alpha -3.40282e38\n"
                "set field Canvas/Middle Image.color [3.4e38,-3.4e38,0]\n"
                "expect field Canvas/Middle Image.color 3.4e38,-3.4e38,0\n"
                "set field Canvas/Label Text.fontSize 2147483647\n"
                "expect field Canvas/Label Text.fontSize 2147483647\n"
                "set field Canvas/Label Text.fontSize -2147483648\n"
                "expect field Canvas/Label Text.fontSize -2147483648\n"
                "set field Canvas/Label Text.text 1e39\n"
                "expect field Canvas/Label Text.text 1e39\n"),
            "");
}

// The label carries a Text (SetText takes text), an ActiveSwitch (Activate and Deactivate take
// nothing) and a Dial (Turn takes a number, whole or not).
TEST_F(ScriptRunnerTest, CallReachesTheBoundMethodsOfAnObjectActiveOrNot) {
  // `call` and `send` add to the same Dial, 2 + 3 + 0.5 = 5.5. The closing Activate is called on
  // an object that is already inactive, which `send` would refuse.
  EXPECT_EQ(Run("call Canvas/Label Turn 2\nsend Canvas/Label Turn 3\ncall Canvas/Label Turn 0.5\n"
                "expect field Canvas/Label Dial.turned 5.5\n"
                "call Canvas/Label SetText hello\nexpect field Canvas/Label Text.text hello\n"
                "call Canvas/Label Deactivate\nexpect inactive Canvas/Label\n"
                "call Canvas/Label Activate\nexpect active Canvas/Label\n"),
            "");
}

struct CallRefusal {
  const char* line;
  const char* failure;
};

// Names a failing case by its script line, as for FieldRefusal.
void PrintTo(const CallRefusal& c, std::ostream* os) {
  *os << c.line;
}

class CallRefusals : public ScriptRunnerTest, public ::testing::WithParamInterface<CallRefusal> {};

TEST_P(CallRefusals, NameWhatIsWrongAndCallNothing) {
  EXPECT_EQ(Run(std::string(GetParam().line) + "\n"), GetParam().failure);
  // One expectation for each thing the label's methods can change: whether it is active, its text
  // and the dial's total. A refused call that still ran would show in one of them.
  EXPECT_EQ(Run("expect active Canvas/Label\nexpect field Canvas/Label Text.text \"\"\n"
                "expect field Canvas/Label Dial.turned 0\n"),
            "")
      << "nothing was called";
}

// `call` and `send` share the argument checks but word an unknown method differently. SetText
// refuses a bare number, while `set field` on Text.text takes one. The Canvas case shows that a
// message stays with the object named: the ActiveSwitch on its child Label does not receive it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallRefusals,
    ::testing::Values(
        CallRefusal{"call Canvas/Label Deactivate 1",
                    "line 1: ActiveSwitch.Deactivate takes no argument, not '1'"},
        CallRefusal{"call Canvas/Label SetText",
                    "line 1: Text.SetText takes text, and none was given"},
        CallRefusal{"call Canvas/Label SetText 2.5", "line 1: Text.SetText takes text, not '2.5'"},
        CallRefusal{"call Canvas/Label Turn fast", "line 1: Dial.Turn takes a number, not 'fast'"},
        CallRefusal{"send Canvas/Label Turn",
                    "line 1: Dial.Turn takes a number, and none was given"},
        CallRefusal{"call Canvas/Label Jump",
                    "line 1: no behaviour of 'Canvas/Label' has a method 'Jump'"},
        CallRefusal{"call Nobody Activate", "line 1: there is no object named 'Nobody'"},
        CallRefusal{"send Canvas/Label Deactivate 3",
                    "line 1: ActiveSwitch.Deactivate takes no argument, not '3'"},
        CallRefusal{"send Canvas/Label SetText 3", "line 1: Text.SetText takes text, not '3'"},
        CallRefusal{"send Canvas/Label Jump",
                    "line 1: no behaviour of 'Canvas/Label' receives 'Jump'"},
        CallRefusal{"send Canvas Deactivate",
                    "line 1: no behaviour of 'Canvas' receives "
                    "'Deactivate'"},
        CallRefusal{"send Nobody Jump", "line 1: there is no object named 'Nobody'"}));

TEST_F(ScriptRunnerTest, SendReachesOnlyAnActiveObject) {
  // The label is active when this message arrives, so it can switch itself off; after that no
  // message can switch it on again, and only `call` could.
  EXPECT_EQ(Run("send Canvas/Label Deactivate\nexpect inactive Canvas/Label\n"), "");
  EXPECT_EQ(Run("send Canvas/Label Activate\n"),
            "line 1: 'Canvas/Label' is inactive, so nothing receives 'Activate'");
  EXPECT_EQ(Run("expect inactive Canvas/Label\n"), "");
}

TEST_F(ScriptRunnerTest, LoadBuildsTheSceneBeforeTheNextLine) {
  // No `frames` line stands between the load and the checks, so the new scene must be in place
  // when `load` returns.
  EXPECT_EQ(Run("load Other\nexpect scene Other\nexpect active Elsewhere\n"), "");
  EXPECT_EQ(Run("load Nowhere\n"), "line 1: there is no scene 'Nowhere' in the build list");
  EXPECT_EQ(Run("expect scene Other\n"), "") << "a refused load leaves the scene alone";
  // `expect inactive` needs an object to look at, so one that is gone fails as missing and does
  // not count as inactive.
  EXPECT_EQ(Run("load Menu\nexpect inactive Elsewhere\n"),
            "line 2: there is no object named 'Elsewhere'")
      << "the objects of the scene before are gone";
}

TEST_F(ScriptRunnerTest, DestroyTakesTheObjectAndItsChildrenAtTheEndOfTheNextFrame) {
  // Starting or ending a script runs no frame, so the destroy is still pending when the next
  // script looks.
  EXPECT_EQ(Run("destroy Canvas\nexpect active Canvas/Middle\n"), "")
      << "still there until the frame ends";
  EXPECT_EQ(Run("expect gone Canvas/Middle\n"),
            "line 1: expected 'Canvas/Middle' gone, found it still there");
  // The one frame carries out the destroy, and the child goes with its parent though only Canvas
  // was named.
  EXPECT_EQ(Run("frames 1\nexpect gone Canvas/Middle\nexpect gone Canvas\n"), "");
  EXPECT_EQ(Run("destroy Canvas\n"), "line 1: there is no object named 'Canvas'");
}

TEST_F(ScriptRunnerTest, PlacePutsAnObjectOnAnotherOrAtAPoint) {
  engine::World& world = session_->World();
  // Held by reference across the scripts: `place` moves the object and does not replace it, so
  // later positions show here.
  const engine::Transform& corner = world.Find("Canvas/Corner")->GetTransform();
  // A single name after the object means the place of that other object, here the label at 4, 5,
  // 6; three numbers mean a point.
  ASSERT_EQ(Run("place Canvas/Corner Canvas/Label\n"), "");
  EXPECT_EQ(corner.Position(), glm::vec3(4, 5, 6));
  ASSERT_EQ(Run("place Canvas/Corner 1 -2 3.5\n"), "");
  EXPECT_EQ(corner.Position(), glm::vec3(1, -2, 3.5f));
  // Both names are looked up: an unknown target fails in the same words as an unknown object to
  // move.
  EXPECT_EQ(Run("place Canvas/Corner Nobody\n"), "line 1: there is no object named 'Nobody'");
  EXPECT_EQ(Run("place Nobody 0 0 0\n"), "line 1: there is no object named 'Nobody'");
}

TEST_F(ScriptRunnerTest, ALimitOfZeroSecondsRunsNoFrame) {
  std::string error;
  const auto script = ParseScript("frames 1\n", error);
  // Built by hand because the Run helper sets no limit.
  ScriptRunner runner(*session_, 0.0);
  EXPECT_EQ(runner.Run(*script), ScriptRunner::Outcome::Stopped);
  // The limit is checked before a frame runs, not after: with 0 seconds the frame counter has not
  // moved.
  EXPECT_EQ(session_->World().Time().frame, 0u);
}

}  // namespace
}  // namespace app
