/*
 * Parses script text into checked commands, or stops at the first bad line and says why. Each line
 * loses its comment, is split into words, is matched to a verb and has its arguments counted and
 * then checked by that verb. A command keeps a pointer to its verb, so running it needs no second
 * lookup.
 */
#include "app/Script.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "app/ScriptVerbs.h"

namespace app {

namespace {

// The start offset lets a rest-of-line verb go back to the raw line, where the quotes are still in
// place.
struct Token {
  std::string text;
  size_t start = 0;  // where it begins in the line
};

// Splits on spaces, keeping "quoted text" together. False on an unclosed quote.
bool Tokenize(const std::string& line, std::vector<Token>& tokens) {
  Token current;
  bool inQuotes = false;
  bool hasToken = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (!inQuotes && (c == ' ' || c == '\t')) {
      if (hasToken) tokens.push_back(std::exchange(current, {}));
      hasToken = false;
      continue;
    }
    // For a quoted word this is the position of the opening quote. A quote counts as the start of
    // a word, so "" yields an empty argument.
    if (!hasToken) current.start = i;
    hasToken = true;
    if (c == '"') {
      inQuotes = !inQuotes;
    } else {
      current.text += c;
    }
  }
  if (hasToken) tokens.push_back(current);
  return !inQuotes;
}

// Copes with text that is all blanks: the first erase empties it, and npos + 1 wraps to 0 in the
// second.
std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(" \t"));
  text.erase(text.find_last_not_of(" \t") + 1);
  return text;
}

std::string CountWanted(const ScriptVerb& verb) {
  std::string count = std::to_string(verb.fewest);
  if (verb.most != verb.fewest) {
    count += verb.most == SIZE_MAX ? " or more" : " to " + std::to_string(verb.most);
  }
  return std::string(verb.words) + " takes " + count + " argument(s): " + std::string(verb.words) +
         " " + std::string(verb.usage);
}

// The command on one line, or why it is not one.
std::string ReadCommand(const std::string& line, ScriptCommand& command) {
  std::vector<Token> tokens;
  if (!Tokenize(line, tokens)) return "a quote is not closed";
  std::vector<std::string> words;
  for (const Token& token : tokens) words.push_back(token.text);
  const ScriptVerb* verb = FindVerb(words);
  if (!verb) return NoSuchVerb(words);
  // A verb may be several words: "expect log" holds one space, so named is 2 and its arguments
  // start at tokens[2].
  const size_t named =
      static_cast<size_t>(std::count(verb->words.begin(), verb->words.end(), ' ')) + 1;
  command.verb = verb;
  if (verb->restOfLine) {
    command.args.clear();
    if (tokens.size() > named) command.args.push_back(Trimmed(line.substr(tokens[named].start)));
  } else {
    command.args.assign(words.begin() + static_cast<std::ptrdiff_t>(named), words.end());
  }
  // The count is tested before the verb's own check runs, so that check can rely on having at
  // least `fewest` arguments.
  if (command.args.size() < verb->fewest || command.args.size() > verb->most)
    return CountWanted(*verb);
  return verb->check(command.args);
}

// The lines of `text`, as editors write them: a line ends at "\n", "\r\n" or a lone "\r", and a
// UTF-8 byte order mark at the start belongs to no line.
std::vector<std::string_view> Lines(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // Without a further line break this is the end of the text, and the min below keeps
    // remove_prefix within bounds. For "a\r\nb" end is 1 and 3 characters go; taking "\r\n" as two
    // breaks would throw the line numbers off.
    const size_t end = std::min(text.find_first_of("\r\n"), text.size());
    lines.push_back(text.substr(0, end));
    const bool crlf = text.substr(end, 2) == "\r\n";
    text.remove_prefix(std::min(end + (crlf ? 2 : 1), text.size()));
  }
  return lines;
}

}  // namespace

std::optional<Script> ParseScript(const std::string& text, std::string& error) {
  Script script;
  int lineNumber = 0;
  for (const std::string_view raw : Lines(text)) {
    // Counted before blank lines are skipped, so errors give the line number an editor shows.
    ++lineNumber;
    // The cut comes before any splitting, so a '#' inside quotes starts a comment too.
    const std::string line(raw.substr(0, raw.find('#')));
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    ScriptCommand command;
    command.line = lineNumber;
    if (const std::string why = ReadCommand(line, command); !why.empty()) {
      error = std::to_string(lineNumber) + ": " + why;
      return std::nullopt;
    }
    script.commands.push_back(std::move(command));
  }
  return script;
}

}  // namespace app
