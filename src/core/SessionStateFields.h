#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The session state's fields by their names, as text: for the script runner's `set state` and
// `expect state`. Bools read "true"/"false", numbers as the shortest text that reads back.
std::optional<std::string> ReadStateField(std::string_view name);
// False with `error` filled when the field is unknown or the text does not fit its type.
bool WriteStateField(std::string_view name, std::string_view text, std::string& error);

}  // namespace game
