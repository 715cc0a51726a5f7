#pragma once

#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace data {

// "Parent/Child": how scene files name an object below a root.
inline std::string ChildPath(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// The objects of one scene by path from a root object, and its templates by path from a template
// root, as the references in its fields name them. `T` is what a path stands for: the object's
// definition while checking a file, the object made while building a scene.
template <class T>
struct ScenePaths {
  // Looked up once for every reference a scene's fields hold, at each load: hashed.
  using Index = std::unordered_map<std::string, T*>;
  Index objects;
  Index templates;

  // An object wins over a template of the same path; nullptr for anything but a path to either.
  T* Resolve(const nlohmann::json& path) const {
    if (!path.is_string()) return nullptr;
    const std::string& p = path.get_ref<const std::string&>();
    if (auto it = objects.find(p); it != objects.end()) return it->second;
    if (auto it = templates.find(p); it != templates.end()) return it->second;
    return nullptr;
  }
};

}  // namespace data
