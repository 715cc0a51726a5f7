#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// A headless script: one command a line, '#' starts a comment, arguments are separated by spaces
// and may be "quoted" to hold spaces. The whole script is checked before it runs.
struct ScriptCommand {
  int line = 0;
  std::string verb;               // "wait", "tap", "expect", ...
  std::vector<std::string> args;  // after the verb; for `expect log` the rest of the line
};

struct Script {
  std::vector<ScriptCommand> commands;
};

// nullopt with `error` as "LINE: why" when a line is not a valid command.
std::optional<Script> ParseScript(const std::string& text, std::string& error);

}  // namespace app
