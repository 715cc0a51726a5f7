/*
 * Turns the command line into Options, and prints the help from the same flag definitions. MakeCli
 * binds plain flags straight to the Options fields and binds the others to the strings, number and
 * lists of Given, with validators that check the text while CLI11 parses. ParseOptions then copies
 * over what was really given, so an absent flag leaves its default or empty optional alone. The
 * --ads-... flags come from one table, whose order ties each flag to its list of values in Given.
 * Both Options and Given are held by reference in the CLI11 app, so they have to outlive it.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iterator>
#include <sstream>

#include "app/NumberText.h"
#include "platform/ads_sdk/StandInConfig.h"

namespace app {

namespace {

// The software renderer draws an 8192-pixel window, and the picture, its depth and its read-back
// copies fit in memory; beyond that it fails to allocate part way through a run.
constexpr int kSmallestSide = 64;
// Both limits are inclusive, and the check, its error message and the help text all read them from
// here.
constexpr int kLargestSide = 8192;

// The cast to an integer makes this "10000000"; std::to_string on the double would add six
// decimals to the help and the error messages.
const std::string kLongest = std::to_string(static_cast<long long>(kLongestSeconds));

// CLI11 takes an empty string from a validator as "accepted" and anything else as the reason for
// refusing. The empty description passed last matters too: get_type_name appends a validator's
// description to the value name, and the help should show just "S".
CLI::Validator SecondsCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (ReadSeconds(text)) return "";
        return "takes a number of seconds from 0 to " + kLongest + ", not '" + text + "'";
      },
      "");
}

// "WIDTHxHEIGHT", each side within the limits.
std::optional<std::pair<int, int>> ReadSize(std::string_view text) {
  // "1280x720" splits at index 4 into 1280 and 720. The first 'x' decides, so "640x480x2" leaves
  // "480x2" as the height, which ReadNumber refuses for its trailing characters.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = ReadNumber<int>(text.substr(0, x));
  const auto height = ReadNumber<int>(text.substr(x + 1));
  // Takes the optional itself, so a side that did not parse fails the same test as one out of
  // range: "32x720" is refused because 32 is below 64.
  auto fits = [](std::optional<int> side) {
    return side && *side >= kSmallestSide && *side <= kLargestSide;
  };
  if (!fits(width) || !fits(height)) return std::nullopt;
  return std::pair{*width, *height};
}

// Runs the same ReadSize that ParseOptions uses later, so a size accepted here is sure to be read
// there.
CLI::Validator SizeCheck() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (ReadSize(text)) return "";
        return "takes WIDTHxHEIGHT in pixels, each " + std::to_string(kSmallestSide) + " to " +
               std::to_string(kLargestSide) + ", not '" + text + "'";
      },
      "");
}

// An --ads-... flag stands for the words of an ads stand-in setting (ads_sdk::ApplySetting),
// its value appended.
struct AdsFlag {
  const char* flag;
  std::vector<std::string> words;
  const char* valueName;
  const char* help;
};

// Built on the first call and shared afterwards. MakeCli and ParseOptions both walk it by index
// next to Given::ads, so a new flag needs just an entry here, and its position also decides where
// its settings land in adsSettings.
const std::vector<AdsFlag>& AdsFlags() {
  static const std::vector<AdsFlag> kFlags{
      {"--ads-latency",
       {"latency", "load"},
       "S",
       "seconds from an ad load to its answer (default 1)"},
      {"--ads-init-latency",
       {"latency", "init"},
       "S",
       "seconds from initialising the ads SDK to its answer (default 0.5)"},
      {"--ads-fail",
       {"fail"},
       "UNIT",
       "loads of UNIT fail with \"No fill.\"; UNIT is an ad unit or a format (banner, "
       "interstitial, rewarded, rewarded-interstitial, app-open, native); may be repeated"},
      {"--ads-show-fail", {"show-fail"}, "UNIT", "shows of UNIT fail; may be repeated"},
      {"--ads-close-after",
       {"close-after"},
       "S",
       "a shown full-screen ad closes itself after S seconds (default 2), or \"player\": it waits "
       "for the player"},
      {"--ads-reward",
       {"reward"},
       "WHEN",
       "\"earned\" (default): a rewarded ad is watched up to its reward; \"early\": the player "
       "closes it before"}};
  return kFlags;
}

CLI::Validator AdsCheck(const std::vector<std::string>& words) {
  return CLI::Validator(
      [words](std::string& value) -> std::string {
        // For "--ads-latency 2" this becomes {"latency", "load", "2"}, the same words ParseOptions
        // later puts in adsSettings.
        std::vector<std::string> setting = words;
        setting.push_back(value);
        // A throwaway config: just the answer of ApplySetting counts here, and nothing is kept
        // from the trial.
        ads_sdk::StandInConfig scratch;
        const std::string why = ads_sdk::ApplySetting(setting, scratch);
        return why.empty() ? "" : why + ", not '" + value + "'";
      },
      "");
}

// What the flags write into before they become Options.
struct Given {
  std::string script;
  std::string settings;
  std::string scenes;
  std::string startScene;
  std::string size;
  std::string screenshot;
  double seconds = 0.0;
  // CLI11 keeps a reference to each inner list, so the outer vector gets its full size before the
  // options are added and must not grow after that; a reallocation would leave those references
  // dangling.
  std::vector<std::vector<std::string>>
      ads;  // the values of each --ads-... flag, in AdsFlags order
};

// CLI11 prints each description on one line: wrapped here to fit a terminal, and the value
// shown by its name only (the conflicts between flags are told in the descriptions).
class HelpFormatter : public CLI::Formatter {
 public:
  // The width of the flag column, also handed to the formatter by MakeCli. It is taken off kWidth
  // to get the room for a description: 100 - 25 = 75 characters.
  static constexpr size_t kNameColumn = 25;
  static constexpr size_t kWidth = 100;

  // A type size of 0 marks a flag without a value, which gets no value name.
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_type_size() == 0 ? "" : " " + option->get_type_name();
  }
  // Reflows the description word by word, so runs of whitespace in the source text collapse to one
  // space. `column` counts the characters on the current line without the name column.
  std::string make_option_desc(const CLI::Option* option) const override {
    std::string wrapped;
    size_t column = 0;
    std::istringstream words(option->get_description());
    for (std::string word; words >> word;) {
      // The 1 is the space before the word: at column 70 a five-letter word would need 76 of the
      // 75 characters and moves to the next line. With column at 0 no break is made, so a word
      // longer than a whole line is put out unbroken and not preceded by an empty line.
      if (column > 0 && column + 1 + word.size() > kWidth - kNameColumn) {
        wrapped += '\n';
        column = 0;
      } else if (column > 0) {
        wrapped += ' ';
        ++column;
      }
      wrapped += word;
      column += word.size();
    }
    return wrapped;
  }
};

constexpr char kDescription[] =
    "Runs the game. With --headless there is no window: a script (or nothing) drives the game and\n"
    "a transcript of what happens is printed, one line per event, each prefixed with scaled game\n"
    "time and real time in seconds.";

constexpr char kExitStatus[] =
    "Exit status: 0 when the run ended and every expectation of the script held; 1 when an\n"
    "expectation failed; 2 for bad flags, a bad script line, a script that cannot be read, broken\n"
    "scene files or a stored-settings file that cannot be opened, and in the window also for a\n"
    "window the machine cannot open, a driver that cannot draw the game and a screenshot that\n"
    "cannot be written; 3 when a run that would end 0 lost settings it set (they could not be\n"
    "written to the store before closing).";

// The flags, bound to `options` and `given`; the same App serves parsing and --help.
std::unique_ptr<CLI::App> MakeCli(Options& options, Given& given) {
  // The app writes through references into `options` and `given` while it parses, so the caller
  // keeps both alive as long as it uses the app.
  auto cli = std::make_unique<CLI::App>(kDescription, "game");
  cli->set_help_flag("-h,--help", "show this text");
  cli->footer(kExitStatus);
  auto formatter = std::make_shared<HelpFormatter>();
  formatter->column_width(HelpFormatter::kNameColumn);
  cli->formatter(formatter);
  const std::string general = "General";
  cli->add_flag("--headless", options.headless,
                "run without a window (cannot go with --window or --screenshot)")
      ->group(general);
  cli->add_option("--script", given.script,
                  "run the script FILE (one command a line, see the README); headless unless "
                  "--window or --screenshot is given")
      ->type_name("FILE")
      ->group(general);
  cli->add_option("--seed", options.seed, "seed of the random numbers (default 0)")
      ->type_name("N")
      ->group(general);
  cli->add_flag("--offline", options.offline,
                "the device reports no internet connection (default: connected by LAN)")
      ->group(general);
  cli->add_option("--settings", given.settings,
                  "the stored-settings file (default: $XDG_DATA_HOME/game/settings.sqlite, or "
                  "~/.local/share/game/settings.sqlite); created on first run")
      ->type_name("PATH")
      ->group(general);
  cli->add_option("--scenes", given.scenes,
                  "the folder with build.json and the scene files (default: the game's own)")
      ->type_name("DIR")
      ->group(general);
  cli->add_option("--scene", given.startScene,
                  "the scene to start in (default: the first of the build list)")
      ->type_name("NAME")
      ->group(general);
  // The range's own description is blanked for the same reason as in SecondsCheck: the limits are
  // already in the help text, and the value name stays "N".
  cli->add_option("--fps", options.fps,
                  "frames per second of the fixed frame rate, 1 to 1000 (default 60)")
      ->check(CLI::Range(1, 1000).description(""))
      ->type_name("N")
      ->group(general);
  // The validator sees the raw text before CLI11 converts it to a double, so its message can quote
  // what was typed.
  cli->add_option("--seconds", given.seconds,
                  "stop after S seconds of real time, 0 to " + kLongest +
                      "; 0 runs no frame (default: 5 without a script, no limit with one)")
      ->check(SecondsCheck())
      ->type_name("S")
      ->group(general);

  cli->add_flag("--autoplay", options.autoplay,
                "the bot plays the campaign through the on-screen controls and the screens' "
                "buttons; headless, the run ends once it has won (or at --seconds)")
      ->group(general);

  const std::string window =
      "Window (the default when a display is available; without one the "
      "game runs headless)";
  auto* windowFlag = cli->add_flag("--window", options.window,
                                   "run the script in the window: its taps become mouse clicks")
                         ->group(window);
  cli->add_flag("--fullscreen", options.fullscreen, "fill the screen")->group(window);
  cli->add_option("--size", given.size,
                  "the window's size in pixels, each side " + std::to_string(kSmallestSide) +
                      " to " + std::to_string(kLargestSide) +
                      " (default 1280x720); the picture is letterboxed to 16:9")
      ->check(SizeCheck())
      ->type_name("WxH")
      ->group(window);
  auto* screenshot =
      cli->add_option("--screenshot", given.screenshot,
                      "run for --after seconds at the fixed frame rate (a script may drive the "
                      "game meanwhile, its taps as mouse clicks), write the last frame's 16:9 "
                      "picture, without the bars, to FILE as a PNG and exit; with no display it "
                      "draws offscreen")
          ->type_name("FILE")
          ->group(window);
  // Because of needs(), --after without --screenshot is a parse error and not silently ignored.
  cli->add_option(
         "--after", options.after,
         "seconds before the screenshot, 0 to " + kLongest + " (default 1); only with --screenshot")
      ->check(SecondsCheck())
      ->type_name("S")
      ->needs(screenshot)
      ->group(window);
  // Stands after both other options are added, since it needs their pointers. CLI11 records an
  // exclusion on both sides, so the order of the flags on the command line makes no difference.
  // --window and --screenshot may still go together.
  cli->get_option("--headless")->excludes(windowFlag)->excludes(screenshot);

  const std::string ads = "Ads stand-in (test ads; every call and event is a transcript line)";
  // Sized once, before the loop binds options to the elements.
  given.ads.resize(AdsFlags().size());
  for (size_t i = 0; i < AdsFlags().size(); ++i) {
    const AdsFlag& flag = AdsFlags()[i];
    cli->add_option(flag.flag, given.ads[i], flag.help)
        ->check(AdsCheck(flag.words))
        ->type_name(flag.valueName)
        ->group(ads);
  }
  return cli;
}

}  // namespace

// The two locals exist just to give the app something to bind to; nothing is parsed into them.
std::string HelpText() {
  Options options;
  Given given;
  return MakeCli(options, given)->help();
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  Given given;
  auto cli = MakeCli(options, given);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // CallForHelp derives from ParseError in CLI11, so its handler has to come first, or --help
  // would be reported as a bad flag. On that path the values in `given` are not copied over.
  try {
    cli->parse(reversed);
  } catch (const CLI::CallForHelp&) {
    options.help = true;
    return options;
  } catch (const CLI::ParseError& e) {
    error = std::string(e.what()) + " (see --help)";
    return std::nullopt;
  }
  // Tells whether a flag was given, which its value cannot: "--seconds 0" and no --seconds both
  // leave 0.0 in `given`, yet the first means no frame and the second no limit. The name must
  // match one added in MakeCli, since get_option throws on an unknown one.
  auto was = [&](const char* flag) { return cli->get_option(flag)->count() > 0; };
  if (was("--script")) options.script = given.script;
  if (was("--settings")) options.settings = given.settings;
  if (was("--scenes")) options.scenes = given.scenes;
  if (was("--scene")) options.startScene = given.startScene;
  if (was("--seconds")) options.seconds = given.seconds;
  if (was("--screenshot")) options.screenshot = given.screenshot;
  // Without --size there is no 'x' to find, ReadSize returns nullopt, and width and height keep
  // 1280 and 720.
  if (const auto size = ReadSize(given.size)) std::tie(options.width, options.height) = *size;
  // Settings come out in table order, not command-line order: "--ads-fail banner --ads-latency 2"
  // gives {"latency", "load", "2"} and then {"fail", "banner"}. Values of one repeated flag keep
  // their order.
  for (size_t i = 0; i < AdsFlags().size(); ++i) {
    for (const std::string& value : given.ads[i]) {
      std::vector<std::string> words = AdsFlags()[i].words;
      words.push_back(value);
      options.adsSettings.push_back(std::move(words));
    }
  }
  // A script alone implies headless. This waits until script and screenshot have been copied from
  // `given`, as it tests both.
  if (options.script && !options.window && !options.screenshot) options.headless = true;
  return options;
}

}  // namespace app
