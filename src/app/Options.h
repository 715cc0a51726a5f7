#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for. Defaults work with nothing configured.
struct Options {
  bool headless = false;
  bool help = false;
  std::optional<std::filesystem::path> script;     // --script FILE
  uint32_t seed = 0;                               // --seed N
  bool offline = false;                            // --offline
  std::optional<std::filesystem::path> settings;   // --settings PATH; default: the data directory
  std::filesystem::path scenes = GAME_SCENES_DIR;  // --scenes DIR
  std::optional<std::string> startScene;           // --scene NAME; default: first of the build list
  int fps = 60;                                    // --fps N, frames per second of real time
  std::optional<double> seconds;                   // --seconds S of real time; 0: no frame
  bool autoplay = false;                           // --autoplay: the bot plays the campaign
  // --ads-... flags, as the words of the ads stand-in's settings (ads_sdk::ApplySetting)
  std::vector<std::vector<std::string>> adsSettings;

  // The window.
  bool window = false;      // --window: a script runs in the window
  bool fullscreen = false;  // --fullscreen
  int width = 1280;         // --size WxH, pixels
  int height = 720;
  std::optional<std::filesystem::path> screenshot;  // --screenshot FILE, a PNG
  double after = 1.0;                               // --after S, seconds at the fixed frame rate
};

// Parses argv. On a bad flag returns nullopt with `error` saying which flag and why.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

// The text of --help.
std::string HelpText();

}  // namespace app
