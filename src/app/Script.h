#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptVerb;

// A script: one command a line, '#' starts a comment, arguments are separated by spaces and may
// be "quoted" to hold spaces. The whole script is checked before it runs.
struct ScriptCommand {
  int line = 0;
  const ScriptVerb* verb = nullptr;  // what the line asks for (ScriptVerbs.h)
  std::vector<std::string> args;     // after the verb's words
};

struct Script {
  std::vector<ScriptCommand> commands;
};

// nullopt with `error` as "LINE: why" when a line is not a valid command.
std::optional<Script> ParseScript(const std::string& text, std::string& error);

}  // namespace app
