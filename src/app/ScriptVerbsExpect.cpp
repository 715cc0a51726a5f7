/*
 * Looks at the running session and compares what it finds with what the script says. Each
 * expectation finds its subject, reads the present state, and either returns true or fails the
 * command with both the expected and the found value. Where an argument has to be a number, a
 * place or a dotted name, the check settles that beforehand, and the run dereferences the parsed
 * result without asking again. The log and sound expectations differ from the rest in that they
 * cover the time since the previous such check. The dump only prints and has nothing to fail on.
 */
#include "app/ScriptVerbCommon.h"

#include <glm/geometric.hpp>

#include "app/NumberText.h"
#include "app/ScriptRunner.h"
#include "core/SessionStateFields.h"
#include "platform/ads_sdk/StandInConfig.h"
#include "platform/ui/Button.h"

namespace app {

namespace {

// Serves both `expect active` and `expect inactive`. A missing object fails either of them, so
// `expect inactive` does not pass for an object that was destroyed; `expect gone` is for that. An
// object that is itself switched on under an inactive parent counts as inactive, since the state
// is read for the whole hierarchy.
bool ExpectActiveAs(ScriptRunner& r, const ScriptCommand& c, bool wanted) {
  engine::SceneObject* object = FindAny(WorldOf(r), c.args[0]);
  if (!object) return r.Fail(c, "there is no object named '" + c.args[0] + "'");
  const bool active = object->ActiveInHierarchy();
  if (active == wanted) return true;
  auto word = [](bool a) { return a ? std::string("active") : std::string("inactive"); };
  return r.Fail(c, "expected '" + c.args[0] + "' " + word(wanted) + ", found it " + word(active));
}

// Looking at the game: expectations, each failing the script with what it found when the game is
// not as it says, and the dump of the scene's objects.
const ScriptVerb kExpectVerbs[] = {
    {.words = "expect scene",
     .usage = "NAME",
     .help = "the loaded scene",
     .fewest = 1,
     .most = 1,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // The name must match exactly, letter case included.
       const std::string& found = WorldOf(r).ActiveScene().name;
       return found == c.args[0] ? true
                                 : r.Fail(c, "expected scene " + c.args[0] + ", found " + found);
     }},

    {.words = "expect active",
     .usage = "OBJECT",
     .help = "the object is active in the hierarchy (`Parent/Child` paths work)",
     .fewest = 1,
     .most = 1,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       return ExpectActiveAs(r, c, true);
     }},

    {.words = "expect inactive",
     .usage = "OBJECT",
     .help = "the object is inactive in the hierarchy",
     .fewest = 1,
     .most = 1,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       return ExpectActiveAs(r, c, false);
     }},

    {.words = "expect focus",
     .usage = "OBJECT|none",
     .help =
         "the button the keyboard and controller focus is on, or none (hidden or nothing to focus)",
     .fewest = 1,
     .most = 1,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       const ui::Button* focused = r.Session().Navigation().Focused();
       // A name is put in quotes and the word none is not, so the message tells an object called
       // none from no focus at all.
       const std::string found = focused ? "'" + focused->Object().Name() + "'" : "none";
       // The word none is taken before any lookup, so an object of that name cannot be asked for
       // here.
       if (c.args[0] == "none") {
         return focused ? r.Fail(c, "expected no focus, found it on " + found) : true;
       }
       const engine::SceneObject* object = FindAny(WorldOf(r), c.args[0]);
       // Looked up even when nothing has the focus, so that a misspelt name is reported as a
       // missing object and not as a wrong focus.
       if (!object) return r.Fail(c, "there is no object named '" + c.args[0] + "'");
       // Compares the objects themselves and not their names. When several share the name, the one
       // FindAny prefers has to hold the focus.
       if (focused && &focused->Object() == object) return true;
       return r.Fail(c, "expected the focus on '" + c.args[0] + "', found " + found);
     }},

    {.words = "expect gone",
     .usage = "OBJECT",
     .help = "no object of that name is left, active or not (it was destroyed)",
     .fewest = 1,
     .most = 1,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // FindAny also returns inactive objects, so one that was merely switched off still fails
       // this. With a path, a missing root counts as gone too.
       if (!FindAny(WorldOf(r), c.args[0])) return true;
       return r.Fail(c, "expected '" + c.args[0] + "' gone, found it still there");
     }},

    {.words = "expect near",
     .usage = "OBJECT X Y Z DISTANCE",
     .help = "the object's world position is at most DISTANCE from X Y Z",
     .fewest = 5,
     .most = 5,
     .check = [](const ScriptArgs& a) -> std::string {
       // The object's name in a[0] is left to the run, because a check sees only the arguments and
       // no world.
       const auto distance = ReadFloat(a[4]);
       if (ReadFloat(a[1]) && ReadFloat(a[2]) && ReadFloat(a[3]) && distance && *distance >= 0.0f)
         return "";
       return "expect near takes an object and four numbers that fit a float: X Y Z DISTANCE, the "
              "distance 0 or more";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       const auto& a = c.args;
       const engine::SceneObject* object = FindAny(WorldOf(r), a[0]);
       if (!object) return r.Fail(c, "there is no object named '" + a[0] + "'");
       // The check has read these same texts, so each ReadFloat here holds a value.
       const glm::vec3 wanted{*ReadFloat(a[1]), *ReadFloat(a[2]), *ReadFloat(a[3])};
       const glm::vec3 found = object->GetTransform().Position();
       // The limit itself still passes: an object at 0 0 0 is 5 away from 3 4 0, so a DISTANCE of
       // 5 is enough.
       if (glm::distance(found, wanted) <= *ReadFloat(a[4])) return true;
       return r.Fail(c, "expected '" + a[0] + "' within " + a[4] + " of " + a[1] + " " + a[2] +
                            " " + a[3] + ", found it at " + std::to_string(found.x) + " " +
                            std::to_string(found.y) + " " + std::to_string(found.z));
     }},

    {.words = "expect within",
     .usage = "OBJECT TAG DISTANCE",
     .help = "an active object tagged TAG (other than OBJECT) is at most DISTANCE from OBJECT",
     .fewest = 3,
     .most = 3,
     .check = [](const ScriptArgs& a) -> std::string {
       const auto distance = ReadFloat(a[2]);
       if (distance && *distance >= 0.0f) return "";
       return "expect within takes an object, a tag and a distance that fits a float, 0 or more";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       const auto& a = c.args;
       engine::World& world = WorldOf(r);
       const engine::SceneObject* object = FindAny(world, a[0]);
       if (!object) return r.Fail(c, "there is no object named '" + a[0] + "'");
       const glm::vec3 from = object->GetTransform().Position();
       // A real distance is never negative, so -1 stands for "none found yet". With tagged objects
       // at 7 and then 3, this goes from -1 to 7 to 3; a DISTANCE of 5 passes and 2 fails, naming
       // the nearest at 3.000000.
       float nearest = -1.0f;
       for (const engine::SceneObject* tagged : world.FindAllWithTag(a[1])) {
         // The object may carry the tag itself, and its distance of 0 to itself would satisfy any
         // limit.
         if (tagged == object) continue;
         const float d = glm::distance(from, tagged->GetTransform().Position());
         if (nearest < 0.0f || d < nearest) nearest = d;
       }
       // The first test is needed because -1 is below each allowed DISTANCE, and without it
       // finding nothing would pass.
       if (nearest >= 0.0f && nearest <= *ReadFloat(a[2])) return true;
       return r.Fail(c, "expected an active object tagged '" + a[1] + "' within " + a[2] + " of '" +
                            a[0] + "', found " +
                            (nearest < 0.0f ? std::string("none")
                                            : "the nearest at " + std::to_string(nearest)));
     }},

    {.words = "expect setting",
     .usage = "KEY VALUE",
     .help = "a stored setting",
     .fewest = 2,
     .most = 2,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       const auto& a = c.args;
       // The setting is read as an int and written as text, then compared as a number, so 2.0 in
       // the script matches a stored 2.
       const std::string found = std::to_string(r.Session().Settings().GetInt(a[0]));
       return SameValue(found, a[1])
                  ? true
                  : r.Fail(c, "expected setting " + a[0] + " = " + a[1] + ", found " + found);
     }},

    {.words = "expect state",
     .usage = "FIELD VALUE",
     .help = "a session-state field",
     .fewest = 2,
     .most = 2,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       const auto& a = c.args;
       const auto found = game::ReadStateField(a[0]);
       // An unknown field fails with its own message, so a misspelt name does not look like a
       // wrong value.
       if (!found) return r.Fail(c, "the session state has no field '" + a[0] + "'");
       return SameValue(*found, a[1])
                  ? true
                  : r.Fail(c, "expected state " + a[0] + " = " + a[1] + ", found " + *found);
     }},

    {.words = "expect field",
     .usage = "OBJECT TYPE.FIELD VALUE",
     .help = "a behaviour's field, read through the registry",
     .fewest = 3,
     .most = 3,
     .check = [](const ScriptArgs& a) -> std::string {
       // FindField splits the argument at its first dot and needs one to tell the type from the
       // field.
       return a[1].find('.') != std::string::npos ? ""
                                                  : "expect field takes OBJECT TYPE.FIELD VALUE";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       const auto target = FindField(r, c);
       // FindField has already failed the command with the missing part named, so only false is
       // passed on here.
       if (!target) return false;
       const auto& a = c.args;
       // The field's getter gives a variant, and Describe turns it into text. A vector becomes
       // "1,0.5,0", which the script has to give as one argument without spaces; SameValue then
       // compares it part by part, so "1,0.50,0" matches as well.
       const std::string found = Describe(target->field->get(*target->behaviour));
       if (SameValue(found, a[2])) return true;
       return r.Fail(c, "expected " + a[1] + " of '" + a[0] + "' = " + a[2] + ", found " + found);
     }},

    {.words = "expect timescale",
     .usage = "V",
     .help = "the engine's time scale",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string {
       return ReadFloat(a[0]) ? "" : "expect timescale takes a number that fits a float";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // Goes through text so that the comparison has the same tolerance as the other
       // expectations: a scale of 0.3 held as a float matches 0.3 in the script.
       const std::string found = Number(WorldOf(r).Time().timeScale);
       return SameValue(found, c.args[0])
                  ? true
                  : r.Fail(c, "expected time scale " + c.args[0] + ", found " + found);
     }},

    {.words = "expect log",
     .usage = "TEXT",
     .help = "a log line with exactly that text was written since the last `expect log`",
     .fewest = 1,
     .most = 1,
     .restOfLine = true,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // `log` refers to the runner's own watch, so both answers are copied out before CheckedLog
       // tells the runner that this check is done. CheckedLog is called whether the line was seen
       // or not, which lets the watch for the next `expect log` begin here in either case.
       const LogWatch& log = r.WatchedLog();
       const bool seen = log.Seen();
       const std::string found = log.Describe();
       r.CheckedLog(c);
       if (seen) return true;
       return r.Fail(
           c, "expected the log line \"" + c.args[0] + "\" since the last check, found " + found);
     }},

    {.words = "expect sound",
     .usage = "NAME",
     .help = "a clip of that name started since the last `expect sound` (the names the scenes "
             "give: `shot.rifle`, `hit.hero`, ...)",
     .fewest = 1,
     .most = 1,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       const auto since = r.SoundsSinceLastCheck();
       // One start is enough; the count plays no part in passing and only appears in the message,
       // as in "hit.hero x2, shot.rifle x1".
       if (since.contains(c.args[0])) return true;
       std::string found;
       for (const auto& [clip, count] : since) {
         found += (found.empty() ? "" : ", ") + clip + " x" + std::to_string(count);
       }
       return r.Fail(c, "expected the sound " + c.args[0] + " since the last check, found " +
                            (found.empty() ? "none" : found));
     }},

    {.words = "expect ad",
     .usage = "FORMAT|none",
     .help = "the full-screen ad on screen (`interstitial`, `rewarded`, ...), or none",
     .fewest = 1,
     .most = 1,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       const auto shown = r.Session().Ads().OnScreen();
       // An ad of the network "ads" is named by its format; one of another network is named by
       // that network, and the script has to give that name instead.
       const std::string found = !shown                    ? "none"
                                 : shown->network == "ads" ? ads_sdk::FormatWord(shown->format)
                                                           : shown->network;
       return found == c.args[0]
                  ? true
                  : r.Fail(c, "expected the ad on screen to be " + c.args[0] + ", found " + found);
     }},

    {.words = "expect banner",
     .usage = "PLACE visible|hidden|none",
     .help = "the banner at PLACE",
     .fewest = 2,
     .most = 2,
     .check = [](const ScriptArgs& a) -> std::string {
       // The place is judged first, so when both arguments are wrong the message is about the
       // place.
       if (const std::string why = BannerPlaceWhyNot(a[0]); !why.empty()) return why;
       return a[1] == "visible" || a[1] == "hidden" || a[1] == "none"
                  ? ""
                  : "a banner is visible, hidden or none";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       const ads_sdk::BannerPlace place = *ads_sdk::PlaceFromWord(c.args[0]);
       // Stays "none" when no banner in the list has this place, which keeps a hidden banner apart
       // from an absent one. Should several share the place, the last in the list decides.
       std::string found = "none";
       for (const auto& banner : r.Session().Ads().Banners()) {
         if (banner.place == place) found = banner.visible ? "visible" : "hidden";
       }
       return found == c.args[1] ? true
                                 : r.Fail(c, "expected the banner at " + c.args[0] + " " +
                                                 c.args[1] + ", found " + found);
     }},

    {.words = "dump",
     .usage = "",
     .help = "print the loaded objects, their active state and behaviours",
     .fewest = 0,
     .most = 0,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand&) -> bool {
       engine::World& world = WorldOf(r);
       for (engine::SceneObject* o : world.Objects()) {
         int depth = 0;
         // Counts the parents up to the root, two spaces for each: a root starts at the margin and
         // its grandchild four spaces in.
         for (const engine::SceneObject* p = o->Parent(); p; p = p->Parent()) ++depth;
         std::string line(static_cast<size_t>(depth) * 2, ' ');
         line += o->Name() + (o->ActiveInHierarchy() ? " [active]" : " [inactive]");
         for (const auto& b : o->Behaviours()) {
           // A behaviour whose type is not registered is still printed, as "?". A disabled one has
           // "(disabled)" joined to its type name, while the state in brackets belongs to the
           // object.
           const engine::TypeInfo* type = world.Registry().Of(*b);
           line +=
               " " + (type ? type->name : std::string("?")) + (b->Enabled() ? "" : "(disabled)");
         }
         r.Session().Note("dump", line);
       }
       return true;
     }},
};

}  // namespace

// The span covers the constant array, in the order in which the commands are written above.
std::span<const ScriptVerb> ExpectVerbs() {
  return kExpectVerbs;
}

}  // namespace app
