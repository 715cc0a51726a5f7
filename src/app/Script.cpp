#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <utility>

#include "platform/ads_sdk/StandInConfig.h"
#include "platform/input/Input.h"

namespace app {

namespace {

bool IsNumber(const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(value);
}

bool IsInteger(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

bool IsWholeNumber(const std::string& text) { return IsInteger(text) && text[0] != '-'; }

// Splits on spaces, keeping "quoted text" together. False on an unclosed quote.
bool Tokenize(const std::string& line, std::vector<std::string>& tokens) {
  std::string current;
  bool inQuotes = false;
  bool hasToken = false;
  for (char c : line) {
    if (c == '"') {
      inQuotes = !inQuotes;
      hasToken = true;
    } else if (!inQuotes && (c == ' ' || c == '\t')) {
      if (hasToken) tokens.push_back(std::exchange(current, {}));
      hasToken = false;
    } else {
      current += c;
      hasToken = true;
    }
  }
  if (hasToken) tokens.push_back(current);
  return !inQuotes;
}

// Checks one command; returns the reason it is wrong, or an empty string.
std::string Check(const ScriptCommand& c) {
  const auto& a = c.args;
  auto count = [&](size_t low, size_t high) { return a.size() >= low && a.size() <= high; };
  auto upDown = [](const std::string& s) { return s == "down" || s == "up"; };
  const std::string& v = c.verb;
  if (v == "wait") return count(1, 1) && IsNumber(a[0]) && std::stod(a[0]) >= 0 ? "" : "wait takes a number of seconds, 0 or more";
  if (v == "frames") return count(1, 1) && IsWholeNumber(a[0]) ? "" : "frames takes a whole number of frames";
  if (v == "tap") return count(1, 1) ? "" : "tap takes one object name";
  if (v == "call") return count(2, 3) ? "" : "call takes an object, a method and an optional argument";
  if (v == "send") {
    return count(2, 3) && (a.size() == 2 || IsInteger(a[2]))
               ? ""
               : "send takes an object, a message and an optional integer";
  }
  if (v == "key") {
    if (!count(2, 2) || !upDown(a[1])) return "key takes a key name and down or up";
    return input::Input::IsKnownKey(a[0]) ? "" : "'" + a[0] + "' is not a key name";
  }
  if (v == "button" || v == "engine-button") return count(2, 2) && upDown(a[1]) ? "" : v + " takes a name and down or up";
  if (v == "axis" || v == "engine-axis") return count(2, 2) && IsNumber(a[1]) ? "" : v + " takes a name and a number";
  if (v == "online") return count(1, 1) && (a[0] == "off" || a[0] == "carrier" || a[0] == "lan") ? "" : "online takes off, carrier or lan";
  if (v == "set") {
    if (count(3, 3) && a[0] == "setting") {
      return IsInteger(a[2]) ? "" : "a setting takes an integer";
    }
    return count(3, 3) && a[0] == "state" ? "" : "set takes setting KEY VALUE or state FIELD VALUE";
  }
  if (v == "dump") return count(0, 0) ? "" : "dump takes nothing";
  if (v == "ads") {
    if (a.empty()) return "ads needs what to do or set";
    if (a[0] == "close") return count(1, 1) ? "" : "ads close takes nothing more";
    if (a[0] == "tap") {
      return count(2, 2) && ads_sdk::PlaceFromWord(a[1]) ? "" : "ads tap takes a banner place (top, bottom-left, ...)";
    }
    if (a[0] == "clock") return count(2, 2) && IsWholeNumber(a[1]) ? "" : "ads clock takes a whole number of seconds";
    ads_sdk::StandInConfig scratch;
    return ads_sdk::ApplySetting(a, scratch);
  }
  if (v == "expect") {
    if (a.empty()) return "expect needs what to check";
    static const std::map<std::string, size_t> kArity{
        {"scene", 2}, {"active", 2}, {"inactive", 2}, {"setting", 3},
        {"state", 3}, {"field", 4},  {"timescale", 2}, {"ad", 2}, {"banner", 3}};
    if (a[0] == "log") return a.size() >= 2 ? "" : "expect log takes the text of a line";
    auto it = kArity.find(a[0]);
    if (it == kArity.end()) return "expect cannot check '" + a[0] + "'";
    if (a.size() != it->second) return "expect " + a[0] + " takes " + std::to_string(it->second - 1) + " argument(s)";
    if (a[0] == "timescale" && !IsNumber(a[1])) return "expect timescale takes a number";
    if (a[0] == "field" && a[2].find('.') == std::string::npos) return "expect field takes OBJECT TYPE.FIELD VALUE";
    if (a[0] == "banner" && (!ads_sdk::PlaceFromWord(a[1]) || (a[2] != "visible" && a[2] != "hidden" && a[2] != "none"))) {
      return "expect banner takes a place (top, bottom-left, ...) and visible, hidden or none";
    }
    return "";
  }
  return "unknown command '" + v + "'";
}

}  // namespace

std::optional<Script> ParseScript(const std::string& text, std::string& error) {
  Script script;
  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(in, raw)) {
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t hash = raw.find('#');
    const std::string line = raw.substr(0, hash);
    ScriptCommand command;
    command.line = lineNumber;
    std::vector<std::string> tokens;
    if (!Tokenize(line, tokens)) {
      error = std::to_string(lineNumber) + ": a quote is not closed";
      return std::nullopt;
    }
    if (tokens.empty()) continue;
    command.verb = tokens.front();
    command.args.assign(tokens.begin() + 1, tokens.end());
    if (command.verb == "expect" && !command.args.empty() && command.args[0] == "log") {
      // The text is the rest of the line, spaces and all.
      const size_t at = line.find("log") + 3;
      std::string rest = line.substr(at);
      rest.erase(0, rest.find_first_not_of(" \t"));
      rest.erase(rest.find_last_not_of(" \t") + 1);
      command.args = {"log", rest};
      if (rest.empty()) command.args.pop_back();
    }
    if (const std::string why = Check(command); !why.empty()) {
      error = std::to_string(lineNumber) + ": " + why;
      return std::nullopt;
    }
    script.commands.push_back(std::move(command));
  }
  return script;
}

}  // namespace app
