/*
 * Lets a script act as the player: it holds and releases keys, buttons and axes, presses a key or
 * controller button for one frame, and steers the autoplay bot. A check judges the words of a line
 * and answers with an empty string or a reason; the run then acts on the same words through the
 * session's input, its joystick, its autoplay or the runner's player hands. The runs dereference
 * what ReadFloat returns without testing it, so they rely on the check having passed first.
 */
#include "app/ScriptVerbCommon.h"

#include <functional>

#include "app/NumberText.h"
#include "app/PadButtons.h"
#include "app/ScriptRunner.h"
#include "platform/input/Input.h"

namespace app {

namespace {

// The match is exact and in lower case. The runs compare with "down" alone, so without this test a
// word such as "Down" would count as a release.
bool UpDown(const std::string& word) {
  return word == "down" || word == "up";
}

// Judges just the second word; the name in a[0] goes on to the run as written.
std::string CheckButton(const ScriptArgs& a) {
  return UpDown(a[1]) ? "" : "a button is held down or let up";
}

// As with CheckButton, the name is left alone. A passing check is what lets the axis runs
// dereference ReadFloat.
std::string CheckAxis(const ScriptArgs& a) {
  return ReadFloat(a[1]) ? "" : "an axis takes a number that fits a float, not '" + a[1] + "'";
}

// Down for one frame, as a quick press is, then up; the release is handled before the next line.
bool PressAndLetGo(ScriptRunner& r, const ScriptCommand& c,
                   const std::function<std::string(const std::string&, bool)>& hand) {
  // A hand answers with an empty string when the press went through. A refused press fails the
  // line here, before a frame is spent or a release sent.
  if (const std::string missed = hand(c.args[0], true); !missed.empty()) return r.Fail(c, missed);
  // The frame must run between the two calls, or the game would get the press and the release with
  // no frame in which to see the button down.
  if (!r.RunFrames(1)) return false;
  const std::string missed = hand(c.args[0], false);
  return missed.empty() ? true : r.Fail(c, missed);
}

// Any word but "on" and "still" stops the bot, so the verb's check has to turn away misspellings
// first.
Autoplay::Style AutoplayStyleFrom(const std::string& word) {
  if (word == "on") return Autoplay::Style::Play;
  if (word == "still") return Autoplay::Style::StandStill;
  return Autoplay::Style::Off;
}

// The player's hands: keys, the controller, the on-screen joystick, and the bot.
const ScriptVerb kInputVerbs[] = {
    {.words = "key",
     .usage = "KEY down|up",
     .help = "hold or release an engine key (`Escape` is the back key: under a full-screen ad it "
             "closes the ad and reaches nothing else)",
     .fewest = 2,
     .most = 2,
     .check = [](const ScriptArgs& a) -> std::string {
       // The second word is judged before the key name, so a line with both wrong is told about
       // down and up.
       if (!UpDown(a[1])) return "key takes a key name and down or up";
       return input::Input::IsKnownKey(a[0]) ? "" : "'" + a[0] + "' is not a key name";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       const bool down = c.args[1] == "down";
       // The ad is offered the key first, for the press and the release alike. The engine's input
       // gets the key just when BackKeyToAd returns false.
       if (!r.Session().BackKeyToAd(c.args[0], down))
         r.Session().GetInput().SetKey(c.args[0], down);
       return true;
     }},

    {.words = "press",
     .usage = "KEY",
     .help = "the player presses KEY and lets go a frame later, through the window's keyboard when "
             "there is one (arrows move the menu focus, `Return` presses the focused button)",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string {
       return input::Input::IsKnownKey(a[0]) ? "" : "'" + a[0] + "' is not a key name";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // Unlike `key`, which sets the engine's input directly and runs no frame, this goes through
       // the runner's hand and includes the release.
       return PressAndLetGo(r, c, r.PlayerHands().key);
     }},

    {.words = "pad",
     .usage = "BUTTON",
     .help = "the player presses a controller button and lets go a frame later, as the window's "
             "controller events (d-pad `Up` .. `Right` move the menu focus, `A` presses, `B` is "
             "the back key)",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string {
       return IsPadButton(a[0])
                  ? ""
                  : "'" + a[0] +
                        "' is not a controller button (A, B, X, Y, Back, Start, "
                        "LeftStick, RightStick, LeftShoulder, RightShoulder, Up, Down, "
                        "Left, Right)";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       return PressAndLetGo(r, c, r.PlayerHands().pad);
     }},

    {.words = "pad stick",
     .usage = "X Y",
     .help = "the player holds the controller's left stick at X Y (`0 0` lets go)",
     .fewest = 2,
     .most = 2,
     .check = [](const ScriptArgs& a) -> std::string {
       // Both words must read as floats, since the run dereferences both.
       return ReadFloat(a[0]) && ReadFloat(a[1]) ? "" : "pad stick takes two numbers, X and Y";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // No frame runs here and nothing is let go: the stick is released by a later `pad stick 0
       // 0`.
       const std::string missed =
           r.PlayerHands().stick({*ReadFloat(c.args[0]), *ReadFloat(c.args[1])});
       return missed.empty() ? true : r.Fail(c, missed);
     }},

    {.words = "button",
     .usage = "NAME down|up",
     .help = "hold or release a button of the on-screen joystick",
     .fewest = 2,
     .most = 2,
     .check = CheckButton,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       r.Session().GetJoystick().SetButton(c.args[0], c.args[1] == "down");
       return true;
     }},

    {.words = "axis",
     .usage = "NAME VALUE",
     .help = "set an axis of the on-screen joystick (kept within -1 to 1)",
     .fewest = 2,
     .most = 2,
     .check = CheckAxis,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // The value is handed over as read: `axis NAME 3` passes 3 to the joystick, with no
       // clamping on this side.
       r.Session().GetJoystick().SetAxis(c.args[0], *ReadFloat(c.args[1]));
       return true;
     }},

    {.words = "engine-button",
     .usage = "NAME down|up",
     .help = "hold or release one of the engine's own buttons",
     .fewest = 2,
     .most = 2,
     .check = CheckButton,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // This sets the engine's input where `button` sets the on-screen joystick. GunHandle reads
       // one or the other by its MobileController flag, so that flag decides which of the two
       // verbs can fire a gun.
       r.Session().GetInput().SetButton(c.args[0], c.args[1] == "down");
       return true;
     }},

    {.words = "engine-axis",
     .usage = "NAME VALUE",
     .help = "set one of the engine's own axes",
     .fewest = 2,
     .most = 2,
     .check = CheckAxis,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       r.Session().GetInput().SetAxis(c.args[0], *ReadFloat(c.args[1]));
       return true;
     }},

    {.words = "autoplay",
     .usage = "on|still|off",
     .help = "the bot plays from here on (as `--autoplay`), taps through the screens but stands "
             "still in play, or stops and lets go of the controls",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string {
       // Keep these words in step with AutoplayStyleFrom: a word accepted here but not known there
       // would switch the bot off.
       return a[0] == "on" || a[0] == "still" || a[0] == "off" ? ""
                                                               : "autoplay takes on, still or off";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       r.Session().GetAutoplay().SetStyle(AutoplayStyleFrom(c.args[0]));
       return true;
     }},
};

}  // namespace

// The span points into a table with static storage, so it stays valid after the call.
std::span<const ScriptVerb> InputVerbs() {
  return kInputVerbs;
}

}  // namespace app
