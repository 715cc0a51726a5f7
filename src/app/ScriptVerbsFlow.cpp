/*
 * Defines the commands that move the session on: running frames by time or by count, and building
 * a scene. The check makes sure that a number can be read and is in range, and the run reads the
 * same text again and hands the value to the runner or the world.
 */
#include "app/ScriptVerbCommon.h"

#include "app/NumberText.h"
#include "app/ScriptRunner.h"

namespace app {

namespace {

// Time and scenes: running frames, loading a scene.
const ScriptVerb kFlowVerbs[] = {
    {.words = "wait",
     .usage = "S",
     .help = "run frames for S seconds of real time at the fixed frame rate (under a full-screen "
             "ad the game does not step)",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string {
       // ReadSeconds holds the range, and the message takes its upper end from kLongestSeconds, so
       // the two stay together.
       if (ReadSeconds(a[0])) return "";
       return "wait takes a number of seconds from 0 to " +
              std::to_string(static_cast<long long>(kLongestSeconds)) + ", not '" + a[0] + "'";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // The runner's answer is passed on, so a wait cut short ends as a failed command.
       return r.RunSeconds(*ReadSeconds(c.args[0]));
     }},

    {.words = "frames",
     .usage = "N",
     .help = "run N frames of the fixed frame rate; a frame under a full-screen ad counts, passing "
             "real time without stepping the game",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string {
       const auto frames = ReadNumber<int>(a[0]);
       // 0 is accepted and asks for no frames.
       return frames && *frames >= 0 ? "" : "frames takes a whole number of frames, 0 or more";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       return r.RunFrames(*ReadNumber<int>(c.args[0]));
     }},

    {.words = "load",
     .usage = "SCENE",
     .help = "build the scene SCENE at once, as `--scene` does at start (what is kept across loads "
             "stays)",
     .fewest = 1,
     .most = 1,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       engine::World& world = WorldOf(r);
       // The name is looked up before LoadSceneNow is called, so an unknown scene fails the
       // command and leaves the present one standing. This waits until the run because a check has
       // no world to ask.
       if (world.BuildIndexOf(c.args[0]) < 0)
         return r.Fail(c, "there is no scene '" + c.args[0] + "' in the build list");
       world.LoadSceneNow(c.args[0]);
       return true;
     }},

};

}  // namespace

std::span<const ScriptVerb> FlowVerbs() {
  return kFlowVerbs;
}

}  // namespace app
