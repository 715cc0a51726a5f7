#pragma once

#include <map>
#include <string>
#include <string_view>

namespace input {

// Controls by name; std::less<> so lookups by string_view need no temporary string.
template <typename Value>
using NameMap = std::map<std::string, Value, std::less<>>;

template <typename Value>
Value& FindOrAdd(NameMap<Value>& map, std::string_view name) {
  auto found = map.find(name);
  if (found == map.end()) found = map.emplace(std::string(name), Value{}).first;
  return found->second;
}

template <typename Value>
const Value* FindOrNull(const NameMap<Value>& map, std::string_view name) {
  const auto found = map.find(name);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace input
