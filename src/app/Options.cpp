#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <map>

#include "platform/ads_sdk/StandInConfig.h"

namespace app {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 16384;

// "WIDTHxHEIGHT", each side within the limits.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0;
  int h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  auto fits = [](int side) { return side >= kSmallestSide && side <= kLargestSide; };
  if (!fits(w) || !fits(h)) return false;
  width = w;
  height = h;
  return true;
}

// The words of the ads stand-in's setting that an --ads-... flag stands for; its value follows.
std::vector<std::string> AdsSetting(const std::string& flag) {
  static const std::map<std::string, std::vector<std::string>> kFlags{
      {"--ads-latency", {"latency", "load"}},   {"--ads-init-latency", {"latency", "init"}},
      {"--ads-fail", {"fail"}},                 {"--ads-show-fail", {"show-fail"}},
      {"--ads-close-after", {"close-after"}},   {"--ads-reward", {"reward"}}};
  auto it = kFlags.find(flag);
  return it == kFlags.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace

std::string HelpText() {
  return R"(Usage: game [FLAGS]

Runs the game. With --headless there is no window: a script (or nothing) drives the game and a
transcript of what happens is printed, one line per event, each prefixed with scaled game time
and real time in seconds.

Flags:
  --headless        run without a window
  --script FILE     run the script FILE (one command a line, see the README); headless unless
                    --window or --screenshot is given
  --seed N          seed of the random numbers (default 0)
  --offline         the device reports no internet connection (default: connected by LAN)
  --settings PATH   the stored-settings file (default: $XDG_DATA_HOME/game/settings.sqlite,
                    or ~/.local/share/game/settings.sqlite); created on first run
  --scenes DIR      the folder with build.json and the scene files (default: the game's own)
  --scene NAME      the scene to start in (default: the first of the build list)
  --fps N           frames per second of the fixed frame rate, 1 to 1000 (default 60)
  --seconds S       stop after S seconds of real time (default without a script: 5)
  --help            show this text

Window (the default when a display is available; without one the game runs headless):
  --window          run the script in the window: its taps become mouse clicks
  --fullscreen      fill the screen
  --size WxH        the window's size in pixels (default 1280x720); the picture is
                    letterboxed to 16:9
  --screenshot FILE run for --after seconds at the fixed frame rate (a script may drive the
                    game meanwhile), write the last frame to FILE as a PNG and exit; with no
                    display it draws offscreen
  --after S         seconds before the screenshot (default 1)

Ads stand-in (test ads; every call and event is a transcript line):
  --ads-latency S          seconds from an ad load to its answer (default 1)
  --ads-init-latency S     seconds from initialising the ads SDK to its answer (default 0.5)
  --ads-fail UNIT          loads of UNIT fail with "No fill."; UNIT is an ad unit or a format
                           (banner, interstitial, rewarded, rewarded-interstitial, app-open,
                           native); may be repeated
  --ads-show-fail UNIT     shows of UNIT fail; may be repeated
  --ads-close-after S      a shown full-screen ad closes itself after S seconds (default 2), or
                           "player": it waits for the player
  --ads-reward WHEN        "earned" (default): a rewarded ad is watched up to its reward;
                           "early": the player closes it before

Exit status: 0 when the run ended and every expectation of the script held; 1 when an
expectation failed; 2 for bad flags, a bad script line, broken scene files, a stored-settings
file that cannot be opened, a window that cannot be opened or a screenshot that cannot be
written.
)";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  bool afterGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--offline") {
      options.offline = true;
    } else if (flag == "--script") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.script = *v;
    } else if (flag == "--settings") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.settings = *v;
    } else if (flag == "--scenes") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.scenes = *v;
    } else if (flag == "--scene") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.startScene = *v;
    } else if (flag == "--seed") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, options.seed)) {
        error = "--seed takes a whole number from 0 to 4294967295, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (flag == "--fps") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, options.fps) || options.fps < 1 || options.fps > 1000) {
        error = "--fps takes a whole number from 1 to 1000, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (flag == "--seconds") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      double seconds = 0.0;
      if (!ParseNumber(*v, seconds) || !std::isfinite(seconds) || seconds < 0.0) {
        error = "--seconds takes a number of seconds of 0 or more, not '" + *v + "'";
        return std::nullopt;
      }
      options.seconds = seconds;
    } else if (flag == "--window") {
      options.window = true;
    } else if (flag == "--fullscreen") {
      options.fullscreen = true;
    } else if (flag == "--size") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!ParseSize(*v, options.width, options.height)) {
        error = "--size takes WIDTHxHEIGHT in pixels, each " + std::to_string(kSmallestSide) +
                " to " + std::to_string(kLargestSide) + ", not '" + *v + "'";
        return std::nullopt;
      }
    } else if (flag == "--screenshot") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.screenshot = *v;
    } else if (flag == "--after") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, options.after) || !std::isfinite(options.after) || options.after < 0.0) {
        error = "--after takes a number of seconds of 0 or more, not '" + *v + "'";
        return std::nullopt;
      }
      afterGiven = true;
    } else if (const auto setting = AdsSetting(flag); !setting.empty()) {
      const std::string* v = value();
      if (!v) return std::nullopt;
      std::vector<std::string> words = setting;
      words.push_back(*v);
      ads_sdk::StandInConfig check;
      if (const std::string why = ads_sdk::ApplySetting(words, check); !why.empty()) {
        error = flag + ": " + why + ", not '" + *v + "'";
        return std::nullopt;
      }
      options.adsSettings.push_back(std::move(words));
    } else {
      error = "unknown flag '" + flag + "' (see --help)";
      return std::nullopt;
    }
  }
  const bool drawn = options.window || options.screenshot;
  if (options.headless && drawn) {
    error = std::string(options.window ? "--window" : "--screenshot") +
            " draws the window and cannot go with --headless";
    return std::nullopt;
  }
  if (afterGiven && !options.screenshot) {
    error = "--after goes with --screenshot";
    return std::nullopt;
  }
  if (options.script && !drawn) options.headless = true;
  return options;
}

}  // namespace app
