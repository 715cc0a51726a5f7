#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/TypeRegistry.h"

namespace data {

// One scene file, read and checked against the registry: the objects (with their children and
// behaviours) and the templates of one scene. Field values stay as JSON until the scene is built,
// when references can be pointed at the objects made.
//
// File layout:
//   { "objects":   [ OBJECT... ],
//     "templates": [ OBJECT... ] }
//   OBJECT = { "name": "Canvas", "tag": "Untagged", "layer": 0, "active": true,
//              "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//              "behaviours": [ { "type": "Button", "enabled": true, "fields": { ... } } ],
//              "children": [ OBJECT... ] }
// Field values by kind: bool, integer (one an int holds), number (one a float holds), string,
// [x, y, z]; enums by name or number; objects and behaviours by path from a root object
// ("Canvas/Panel/Ok"), templates by path from a template root, null for none; calls as
// { "target": PATH, "type": T, "method": M, "arg": A }, where a null target is a binding left
// unset: checked for its type and method, then left out of its list; records (a struct that
// describes its own fields) as { "field": VALUE, ... }, a field left out keeping its code default;
// arrays as JSON arrays.
// A number outside the range a field's description gives (TypeRegistry.h) is refused.
// Names are 1 to 100 characters, not blank, without '/' or control characters, and no two
// siblings (root objects, templates, children of one object) share one, so a path finds one
// object. Positions are at most kWorldExtent from the origin along each axis.
// Layers are 0 to 31. Arrays and objects nest at most kMaxJsonNesting deep (JsonText.h).
struct BehaviourDef {
  const engine::TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<std::pair<const engine::FieldInfo*, nlohmann::json>> fields;
};

struct ObjectDef {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  glm::vec3 scale{1.0f};
  std::vector<BehaviourDef> behaviours;
  std::vector<ObjectDef> children;
};

struct SceneFile {
  std::string name;
  std::string path;  // as given, for messages
  std::vector<ObjectDef> objects;
  std::vector<ObjectDef> templates;
};

// Reads one scene from JSON text. Every problem found is appended to `errors` as a line naming
// the file, the object path and the field; the result is usable only when none was added.
SceneFile ParseSceneFile(const std::string& name, const std::string& path, const std::string& text,
                         const engine::TypeRegistry& registry, std::vector<std::string>& errors);

}  // namespace data
