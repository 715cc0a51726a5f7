#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class ScriptRunner;
struct ScriptCommand;

using ScriptArgs = std::vector<std::string>;

// One command of the script language, defined in one place (its group's ScriptVerbs*.cpp): the
// table of them is what the parser checks a line against, what the runner runs and what the
// README's table of commands shows (a test holds the README to it), so a command cannot be
// accepted by the check and then left undone by the run.
struct ScriptVerb {
  std::string_view words;  // the words naming it: "wait", "expect scene", "ads close"
  std::string_view usage;  // its arguments as the README shows them: "S", "NAME down|up"
  std::string_view help;   // what it does, for the README's table
  size_t fewest;           // arguments after the words
  size_t most;
  bool restOfLine = false;  // its one argument is the rest of the line, spaces and all
  // Why the arguments (after the words) are wrong, or "".
  std::string (*check)(const ScriptArgs& args);
  // Runs a checked command; false when it failed (the runner holds why) or time ran out.
  bool (*run)(ScriptRunner& runner, const ScriptCommand& command);
};

std::span<const ScriptVerb> ScriptVerbs();

// The verb named by the first of `tokens`, the one of most words when several fit; nullptr
// when none does.
const ScriptVerb* FindVerb(const std::vector<std::string>& tokens);

// Why `tokens` name no verb, for the parser's error.
std::string NoSuchVerb(const std::vector<std::string>& tokens);

// `expect log`, whose text the runner watches the log for.
bool IsExpectLog(const ScriptCommand& command);

// The README's table of commands, in Markdown, one row a verb.
std::string ScriptVerbTable();

}  // namespace app
