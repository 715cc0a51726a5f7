#include "platform/engine/RegisteredTypes.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

using Listed = std::pair<std::string_view, detail::AddType>;

// Made on first use: registrations run before main, in no order between source files.
std::vector<Listed>& List() {
  static std::vector<Listed> list;
  return list;
}

}  // namespace

void AddRegisteredTypes(TypeRegistry& registry) {
  std::vector<Listed> list = List();
  std::stable_sort(list.begin(), list.end(),
                   [](const Listed& a, const Listed& b) { return a.first < b.first; });
  for (const auto& [name, add] : list) add(registry);
}

namespace detail {

bool ListType(std::string_view name, AddType add) {
  List().emplace_back(name, add);
  return true;
}

}  // namespace detail

}  // namespace engine
