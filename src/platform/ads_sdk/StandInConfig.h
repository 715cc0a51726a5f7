#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdsSdk.h"

namespace ads_sdk {

// How the stand-in behaves for one run. Times are seconds of the game's real time.
struct StandInConfig {
  // A rule picks requests by ad unit ("ads-test/banner") or by format word ("banner",
  // "interstitial", "rewarded", "rewarded-interstitial", "app-open", "native").
  struct Rule {
    std::string match;
    std::string message;
  };

  double initLatency = 0.5;  // from initialise to its completion
  double loadLatency = 1.0;  // from a load to its answer
  std::optional<double> closeAfter =
      2.0;  // a shown full-screen ad closes itself; none: the player closes it
  bool rewardBeforeClose = true;   // the player watches a rewarded ad up to its reward
  bool lockstep = true;            // each frame waits for the answers due by then (deterministic)
  std::vector<Rule> loadFailures;  // loads that fail with that message (code NoFill)
  std::vector<Rule> showFailures;  // shows that fail with that message

  const Rule* LoadFailure(Format format, const std::string& unit) const;
  const Rule* ShowFailure(Format format, const std::string& unit) const;
};

// The format word of the rules and the transcript: "banner", "app-open", ...
const char* FormatWord(Format format);
// The word of a banner place: "top", "bottom-left", ...
const char* PlaceWord(BannerPlace place);
std::optional<BannerPlace> PlaceFromWord(const std::string& word);

// Applies one setting given as words, the form of the script command `ads ...` and of the
// --ads-... flags:
//   latency init S | latency load S
//   fail MATCH [MESSAGE...]        loads of MATCH fail (default message "No fill.")
//   show-fail MATCH [MESSAGE...]   shows of MATCH fail (default "The ad failed to show.")
//   succeed MATCH                  drops the rules for MATCH
//   close-after S | close-after player
//   reward earned | reward early   a rewarded ad is watched to its reward, or closed before it
// Returns why the words are not a setting, or an empty string once applied.
std::string ApplySetting(const std::vector<std::string>& words, StandInConfig& config);

}  // namespace ads_sdk
