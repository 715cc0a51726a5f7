#include "platform/data/JsonText.h"

#include <algorithm>

namespace data {

namespace {

// Line and column of a byte offset, for messages.
std::string LineAndColumn(const std::string& text, size_t offset) {
  offset = std::min(offset, text.size());
  const auto line = std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n') + 1;
  const size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
  const size_t column = offset - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
  return std::to_string(line) + ":" + std::to_string(column);
}

// The offset of the first bracket that opens one level too many, if any. Brackets inside strings
// do not count. On text that is not JSON the count may be off past the first syntax error, but
// the parser stops there, so it never goes deeper than this scan has allowed.
std::optional<size_t> FindTooDeep(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(const std::string& path, const std::string& text,
                                            std::vector<std::string>& errors) {
  if (const auto tooDeep = FindTooDeep(text)) {
    errors.push_back(path + ":" + LineAndColumn(text, *tooDeep) + ": nested more than " +
                     std::to_string(kMaxJsonNesting) + " arrays and objects deep");
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    errors.push_back(path + ":" + LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1) +
                     ": bad JSON: " + e.what());
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {  // a number too large for a double, say
    errors.push_back(path + ": bad JSON: " + e.what());
    return std::nullopt;
  }
}

}  // namespace data
