#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace data {

// Deeper than any scene needs, and shallow enough that the loader's walks and the error messages
// that print a value (both recursive) stay far from the end of the stack.
inline constexpr int kMaxJsonNesting = 256;

// Parses the JSON text of the file at `path`. On bad JSON, or arrays and objects nested more than
// kMaxJsonNesting deep, appends one line "path:line:column: ..." to `errors` and returns nullopt.
std::optional<nlohmann::json> ParseJsonText(const std::string& path, const std::string& text,
                                            std::vector<std::string>& errors);

}  // namespace data
