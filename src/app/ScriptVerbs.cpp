/*
 * Joins the groups of commands into one table and answers from it: which command a line's tokens
 * name, what to say when they name none, and the Markdown rows. The table is built on the first
 * call and then stays unchanged, so the spans and pointers handed out last as long as the program.
 */
#include "app/ScriptVerbs.h"

#include <algorithm>

#include "app/ScriptRunner.h"
#include "app/ScriptVerbCommon.h"

namespace app {

namespace {

// Every command, group by group; each command's words, check, run and help sit together in its
// group's file.
std::vector<ScriptVerb> AllVerbs() {
  std::vector<ScriptVerb> all;
  for (const auto group :
       {FlowVerbs(), ObjectVerbs(), InputVerbs(), StateVerbs(), ExpectVerbs(), AdsVerbs()}) {
    all.insert(all.end(), group.begin(), group.end());
  }
  return all;
}

const std::vector<ScriptVerb>& Verbs() {
  static const std::vector<ScriptVerb> verbs = AllVerbs();
  return verbs;
}

size_t WordCount(std::string_view words) {
  // Counts spaces, so the words of a command must be separated by exactly one: "ads latency init"
  // gives 3.
  return static_cast<size_t>(std::count(words.begin(), words.end(), ' ')) + 1;
}

bool Names(const ScriptVerb& verb, const std::vector<std::string>& tokens) {
  const size_t count = WordCount(verb.words);
  if (tokens.size() < count) return false;
  std::string named;
  for (size_t i = 0; i < count; ++i) named += (i ? " " : "") + tokens[i];
  return named == verb.words;
}

}  // namespace

std::span<const ScriptVerb> ScriptVerbs() {
  return Verbs();
}

const ScriptVerb* FindVerb(const std::vector<std::string>& tokens) {
  const ScriptVerb* found = nullptr;
  for (const ScriptVerb& verb : Verbs()) {
    // Only a longer name replaces an earlier find, so among names of equal length the first in the
    // table stays.
    if (Names(verb, tokens) && (!found || WordCount(verb.words) > WordCount(found->words)))
      found = &verb;
  }
  return found;
}

std::string NoSuchVerb(const std::vector<std::string>& tokens) {
  // Needs at least one token.
  const std::string& first = tokens.front();
  std::string kinds;
  for (const ScriptVerb& verb : Verbs()) {
    const std::string_view words = verb.words;
    // The size test comes first because it keeps the index of the next line in range. The space
    // makes `first` match as a whole word: "ad" does not match "ads close".
    if (words.size() > first.size() && words.substr(0, first.size()) == first &&
        words[first.size()] == ' ') {
      kinds += (kinds.empty() ? "" : ", ") + std::string(words.substr(first.size() + 1));
    }
  }
  if (kinds.empty()) return "unknown command '" + first + "'";
  if (tokens.size() < 2) return first + " needs one of " + kinds;
  return first + " takes " + kinds + ", not '" + tokens[1] + "'";
}

bool IsExpectLog(const ScriptCommand& command) {
  // `verb` may be null, so it is tested before use.
  return command.verb && command.verb->words == "expect log";
}

// The search for bars resumes two characters on, past the inserted backslash and the bar itself; a
// smaller step would find the same bar again without end.
std::string ScriptVerbTable() {
  std::string table = "| command | meaning |\n|---|---|\n";
  for (const ScriptVerb& verb : Verbs()) {
    std::string usage(verb.words);
    if (!verb.usage.empty()) usage += " " + std::string(verb.usage);
    // A bar inside a cell of a Markdown table is written escaped.
    for (size_t at = usage.find('|'); at != std::string::npos; at = usage.find('|', at + 2))
      usage.insert(at, "\\");
    table += "| `" + usage + "` | " + std::string(verb.help) + " |\n";
  }
  return table;
}

}  // namespace app
