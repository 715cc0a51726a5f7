/*
 * Turns the words of a setting into changes to a StandInConfig and finds the failure rule that
 * applies to a request. ApplySetting checks the words before it writes, so a refused setting
 * leaves the configuration as it was. Its fail settings append the rules that LoadFailure and
 * ShowFailure search later. Rules are compared with FormatWord's result, so those words are
 * setting syntax as well as transcript text.
 */
#include "platform/ads_sdk/StandInConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ads_sdk {

namespace {

// The whole text must be a number: "1.5" gives 1.5, while "1.5s" stops short of the end and gives
// nothing. from_chars also reads "inf" and "nan", hence the finite check.
std::optional<double> Seconds(const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.0) {
    return std::nullopt;
  }
  return value;
}

// An empty range gives an empty string, which ApplySetting takes as a sign to use the default
// message.
std::string Join(std::vector<std::string>::const_iterator from,
                 std::vector<std::string>::const_iterator to) {
  std::string out;
  for (auto it = from; it != to; ++it) out += (out.empty() ? "" : " ") + *it;
  return out;
}

// The pointer leads into `rules`, so it is valid only until that list changes. With a rule for
// "banner" followed by one for a single banner unit, that unit gets the second and other banners
// the first.
const StandInConfig::Rule* Find(const std::vector<StandInConfig::Rule>& rules, Format format,
                                const std::string& unit) {
  // The latest rule wins, so a run can change its mind.
  for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
    if (it->match == unit || it->match == FormatWord(format)) return &*it;
  }
  return nullptr;
}

}  // namespace

const char* FormatWord(Format format) {
  switch (format) {
    case Format::Banner:
      return "banner";
    case Format::Interstitial:
      return "interstitial";
    case Format::Rewarded:
      return "rewarded";
    case Format::RewardedInterstitial:
      return "rewarded-interstitial";
    case Format::AppOpen:
      return "app-open";
    case Format::Native:
      return "native";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

const char* PlaceWord(BannerPlace place) {
  switch (place) {
    case BannerPlace::Top:
      return "top";
    case BannerPlace::Bottom:
      return "bottom";
    case BannerPlace::TopLeft:
      return "top-left";
    case BannerPlace::TopRight:
      return "top-right";
    case BannerPlace::BottomLeft:
      return "bottom-left";
    case BannerPlace::BottomRight:
      return "bottom-right";
    case BannerPlace::Center:
      return "center";
  }
  return "?";
}

// Comparing with PlaceWord keeps both directions in step, but a new place must also be added to
// this list. Case counts: "Top" gives nothing.
std::optional<BannerPlace> PlaceFromWord(const std::string& word) {
  for (BannerPlace place :
       {BannerPlace::Top, BannerPlace::Bottom, BannerPlace::TopLeft, BannerPlace::TopRight,
        BannerPlace::BottomLeft, BannerPlace::BottomRight, BannerPlace::Center}) {
    if (word == PlaceWord(place)) return place;
  }
  return std::nullopt;
}

const StandInConfig::Rule* StandInConfig::LoadFailure(Format format,
                                                      const std::string& unit) const {
  return Find(loadFailures, format, unit);
}

const StandInConfig::Rule* StandInConfig::ShowFailure(Format format,
                                                      const std::string& unit) const {
  return Find(showFailures, format, unit);
}

std::string ApplySetting(const std::vector<std::string>& words, StandInConfig& config) {
  const std::string what = words.empty() ? "" : words[0];
  if (what == "latency") {
    // The size is checked first, so words[2] is read only when it exists.
    const bool known = words.size() == 3 && (words[1] == "init" || words[1] == "load");
    const auto seconds = known ? Seconds(words[2]) : std::nullopt;
    if (!seconds) return "latency takes init or load and a number of seconds, 0 or more";
    (words[1] == "init" ? config.initLatency : config.loadLatency) = *seconds;
    return "";
  }
  if (what == "fail" || what == "show-fail") {
    if (words.size() < 2) return what + " takes an ad unit or a format, and an optional message";
    // Two words or more make begin() + 2 valid; with exactly two the range is empty and the
    // default message applies.
    std::string message = Join(words.begin() + 2, words.end());
    if (message.empty()) message = what == "fail" ? "No fill." : "The ad failed to show.";
    (what == "fail" ? config.loadFailures : config.showFailures).push_back({words[1], message});
    return "";
  }
  if (what == "succeed") {
    if (words.size() != 2) return "succeed takes an ad unit or a format";
    // Only rules with exactly this text go: "succeed banner" leaves a rule for a particular banner
    // unit in force.
    auto drop = [&](std::vector<StandInConfig::Rule>& rules) {
      std::erase_if(rules, [&](const StandInConfig::Rule& r) { return r.match == words[1]; });
    };
    drop(config.loadFailures);
    drop(config.showFailures);
    return "";
  }
  if (what == "close-after") {
    if (words.size() == 2 && words[1] == "player") {
      // With no value, PutOnScreen starts no self-close and the ad waits for the player.
      config.closeAfter.reset();
      return "";
    }
    const auto seconds = words.size() == 2 ? Seconds(words[1]) : std::nullopt;
    if (!seconds) return "close-after takes a number of seconds, 0 or more, or player";
    config.closeAfter = *seconds;
    return "";
  }
  if (what == "reward") {
    if (words.size() != 2 || (words[1] != "earned" && words[1] != "early")) {
      return "reward takes earned or early";
    }
    config.rewardBeforeClose = words[1] == "earned";
    return "";
  }
  return "'" + what + "' is not a setting of the ads stand-in";
}

}  // namespace ads_sdk
