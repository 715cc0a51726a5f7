#include "app/ScriptVerbCommon.h"

#include <algorithm>
#include <chrono>

#include "app/NumberText.h"
#include "app/ScriptRunner.h"
#include "platform/ads_sdk/StandInConfig.h"

namespace app {

namespace {

// The ads stand-in's settings (ads_sdk::ApplySetting) named by the words after "ads".
ScriptArgs SettingWords(std::string_view named, const ScriptArgs& args) {
  ScriptArgs words;
  for (size_t at = 0; at < named.size();) {
    // min turns npos into the end of the text, so the last word is cut correctly and the loop then
    // stops. "latency init" with the argument "2" gives the words latency, init, 2.
    const size_t space = std::min(named.find(' ', at), named.size());
    words.emplace_back(named.substr(at, space - at));
    at = space + 1;
  }
  words.insert(words.end(), args.begin(), args.end());
  return words;
}

// Why the stand-in refuses the setting `words` ARGS names.
std::string CheckAdsSetting(std::string_view words, const ScriptArgs& a) {
  // The scratch config takes the change and is dropped, so checking a line leaves the session's
  // settings alone. An empty answer means the words were accepted.
  ads_sdk::StandInConfig scratch;
  return ads_sdk::ApplySetting(SettingWords(words, a), scratch);
}

bool RunAdsSetting(std::string_view words, ScriptRunner& r, const ScriptCommand& c) {
  // The reason ApplySetting returns is not looked at here, because CheckAdsSetting has already put
  // the same words through it. The words given to the two functions must stay the same for each
  // command.
  ads_sdk::ApplySetting(SettingWords(words, c.args), r.Session().Ads().Config());
  return true;
}

// The ads stand-in: the player's hand on its ads, the device's clock, and how the stand-in
// answers from here on.
const ScriptVerb kAdsVerbs[] = {
    {.words = "ads close",
     .usage = "",
     .help = "the player closes the full-screen ad on screen",
     .fewest = 0,
     .most = 0,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // Noted before the attempt, so the tap stands in the transcript ahead of its outcome, even
       // when there was no ad to close.
       r.Session().Note("tap", "close the ad on screen");
       return r.Session().Ads().CloseOnScreen()
                  ? true
                  : r.Fail(c, "no full-screen ad is on screen to close");
     }},

    {.words = "ads tap",
     .usage = "PLACE",
     .help = "the player taps the banner at PLACE (`top`, `bottom-left`, ...)",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string { return BannerPlaceWhyNot(a[0]); },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       r.Session().Note("tap", "banner at " + c.args[0]);
       // The dereference relies on the check, which refuses a word that names no place. What can
       // still fail here is that no banner is visible there.
       return r.Session().Ads().TapBanner(*ads_sdk::PlaceFromWord(c.args[0]))
                  ? true
                  : r.Fail(c, "no banner is visible at " + c.args[0]);
     }},

    {.words = "ads clock",
     .usage = "S",
     .help =
         "move the device's wall clock S whole seconds forward (for the app-open ad's freshness)",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string {
       // The text must read as an int, and a negative one is refused, so the clock is not moved
       // backwards by this command.
       const auto seconds = ReadNumber<int>(a[0]);
       return seconds && *seconds >= 0 ? ""
                                       : "ads clock takes a whole number of seconds, 0 or more";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // Only the clock is moved: the command runs no frames, so 3600 puts the device an hour
       // ahead without an hour of play.
       r.Session().UtcClock().Advance(std::chrono::seconds(*ReadNumber<int>(c.args[0])));
       r.Session().Note("clock", "the device's clock moves " + c.args[0] + " s forward");
       return true;
     }},

    {.words = "ads latency init",
     .usage = "S",
     .help = "from here on the SDK's initialisation answers after S seconds",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string { return CheckAdsSetting("latency init", a); },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // The setting's name is two words here; SettingWords splits them before ApplySetting sees
       // them.
       return RunAdsSetting("latency init", r, c);
     }},

    {.words = "ads latency load",
     .usage = "S",
     .help = "from here on an ad load answers after S seconds",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string { return CheckAdsSetting("latency load", a); },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       return RunAdsSetting("latency load", r, c);
     }},

    {.words = "ads fail",
     .usage = "UNIT [MESSAGE]",
     .help = "loads of UNIT (an ad unit or a format) fail, with MESSAGE or \"No fill.\"",
     .fewest = 1,
     .most = kAnyCount,
     .check = [](const ScriptArgs& a) -> std::string { return CheckAdsSetting("fail", a); },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // A message of several words arrives as separate arguments: UNIT followed by "Not now" is
       // passed on as fail, UNIT, Not, now.
       return RunAdsSetting("fail", r, c);
     }},

    {.words = "ads show-fail",
     .usage = "UNIT [MESSAGE]",
     .help = "shows of UNIT fail",
     .fewest = 1,
     .most = kAnyCount,
     .check = [](const ScriptArgs& a) -> std::string { return CheckAdsSetting("show-fail", a); },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // The hyphen keeps this one word, so it is a setting apart from "fail".
       return RunAdsSetting("show-fail", r, c);
     }},

    {.words = "ads succeed",
     .usage = "UNIT",
     .help = "drops the failures set for UNIT",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string { return CheckAdsSetting("succeed", a); },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       return RunAdsSetting("succeed", r, c);
     }},

    {.words = "ads close-after",
     .usage = "S|player",
     .help = "a shown full-screen ad closes itself after S seconds, or waits for the player",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string { return CheckAdsSetting("close-after", a); },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // The argument may be a number or the word player; ApplySetting tells them apart, so no
       // number is read here.
       return RunAdsSetting("close-after", r, c);
     }},

    {.words = "ads reward",
     .usage = "earned|early",
     .help = "a rewarded ad is watched up to its reward, or closed before it",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string { return CheckAdsSetting("reward", a); },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       return RunAdsSetting("reward", r, c);
     }},
};

}  // namespace

// The span points into the constant array above, so it remains valid after the call.
std::span<const ScriptVerb> AdsVerbs() {
  return kAdsVerbs;
}

}  // namespace app
