/*
 * Reads the build list and the scene files it names, then turns one parsed scene at a time into
 * live objects in a World. Load gathers the problems of all the files before it gives up, so one
 * run shows them together. Build hands a scene to a Builder made for that call, which creates
 * objects, attaches behaviours and sets fields in three passes. References are resolved in the
 * last pass, through the path indexes filled in the first. The builder reports no errors and
 * relies on the checks of ParseSceneFile.
 */
#include "platform/data/SceneLibrary.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/data/JsonText.h"
#include "platform/data/PlainValue.h"
#include "platform/data/ScenePaths.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace data {

namespace {

using engine::FieldKind;
using engine::FieldValue;
using nlohmann::json;

// An empty file counts as read and gives an empty text; a file that cannot be opened leaves `text`
// untouched.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// A name that can only mean one file in the scene folder. A NUL would end the path early, and
// "build.json\u0000" would then read the build list itself as a scene.
bool IsPlainFileName(const json& name) {
  if (!name.is_string()) return false;
  const std::string& text = name.get_ref<const std::string&>();
  // The length is spelled out because a view built from the bare literal would stop at the NUL and
  // drop it from the set.
  constexpr std::string_view kNotInNames("/\\\0", 3);
  return !text.empty() && text.find_first_of(kNotInNames) == std::string::npos && text != "." &&
         text != "..";
}

// Bad or repeated names are reported and skipped while the rest is still returned, so a non-empty
// list does not mean success: the caller has to look at `errors`.
std::vector<std::string> ReadBuildList(const std::filesystem::path& path,
                                       std::vector<std::string>& errors) {
  std::string text;
  if (!ReadFile(path, text)) {
    errors.push_back(path.string() + ": cannot read the build list");
    return {};
  }
  const auto root = ParseJsonText(path.string(), text, errors);
  if (!root) return {};
  if (!root->is_object() || !root->contains("scenes") || !root->at("scenes").is_array()) {
    errors.push_back(path.string() + ": the build list must be {\"scenes\": [\"name\", ...]}");
    return {};
  }
  std::vector<std::string> list;
  std::set<std::string> listed;
  for (const json& name : root->at("scenes")) {
    if (!IsPlainFileName(name)) {
      errors.push_back(path.string() + ": scene names must be plain file names, found " +
                       name.dump());
    } else if (!listed.insert(name.get<std::string>()).second) {
      // A build number is a place in the list, so a second place for one scene is a mistake.
      errors.push_back(path.string() + ": the scene " + name.dump() + " is listed twice");
    } else {
      list.push_back(name.get<std::string>());
    }
  }
  if (list.empty() && errors.empty()) errors.push_back(path.string() + ": the build list is empty");
  return list;
}

// Makes the objects of one scene and points their fields at each other.
class Builder {
 public:
  explicit Builder(engine::World& world) : world_(world) {}

  // Runs once per Builder, since nothing clears its lists and indexes. They hold pointers into
  // `file`, which must stay alive and unchanged until this returns.
  void Build(const SceneFile& file) {
    for (const ObjectDef& o : file.templates) Create(o, nullptr, "", true, paths_.templates);
    for (const ObjectDef& o : file.objects) Create(o, nullptr, "", false, paths_.objects);
    for (auto& [def, object] : made_) Attach(*def, *object);
    // Fields are set once every behaviour of the scene exists, so references can find them.
    for (auto& [def, behaviour] : attached_) {
      for (const auto& [info, value] : def->fields)
        info->set(*behaviour, Convert(info->type, value));
    }
  }

 private:
  // Works depth first, so a parent exists before its children and paths grow as Canvas,
  // Canvas/Panel, Canvas/Panel/Ok. Only the root of a template goes through CreateTemplate; the
  // objects below it are made like ordinary children.
  void Create(const ObjectDef& def, engine::SceneObject* parent, const std::string& parentPath,
              bool isTemplate, ScenePaths<engine::SceneObject>::Index& index) {
    engine::SceneObject& object = isTemplate && !parent ? world_.CreateTemplate(def.name)
                                                        : world_.CreateObject(def.name, parent);
    const std::string path = ChildPath(parentPath, def.name);
    index.emplace(path, &object);
    object.SetTag(def.tag);
    object.SetLayer(def.layer);
    object.SetActive(def.active);
    auto& transform = object.GetTransform();
    transform.SetLocalPosition(def.position);
    transform.SetLocalEulerAngles(def.rotation);
    transform.SetLocalScale(def.scale);
    made_.emplace_back(&def, &object);
    for (const ObjectDef& child : def.children) Create(child, &object, path, isTemplate, index);
  }

  void Attach(const ObjectDef& def, engine::SceneObject& object) {
    for (const BehaviourDef& b : def.behaviours) {
      engine::Behaviour& behaviour = object.Attach(b.type->make());
      behaviour.SetEnabled(b.enabled);
      attached_.emplace_back(&b, &behaviour);
    }
  }

  // An array hands its own `type` on with each item, because that also carries the `accepts` test
  // and the record description. A list of three calls whose second target is null comes out with
  // two entries.
  FieldValue Convert(const engine::FieldType& type, const json& value) const {
    if (type.kind != FieldKind::Array) return ConvertOne(type, type.kind, value);
    FieldValue::Array items;
    for (const json& item : value) {
      // A designer's unset binding (a null target) does nothing, so it is left out of the list.
      if (type.element == FieldKind::Call && item.at("target").is_null()) continue;
      items.push_back(ConvertOne(type, type.element, item));
    }
    return {std::move(items)};
  }

  // `kind` is passed separately because type.kind would read Array for an item. A plain value that
  // cannot be read gives an empty FieldValue.
  FieldValue ConvertOne(const engine::FieldType& type, FieldKind kind, const json& v) const {
    if (engine::IsPlain(kind)) return ReadPlain(type, kind, v).value_or(FieldValue{});
    switch (kind) {
      case FieldKind::Object:
      case FieldKind::Template:
        return {engine::ObjectRef(paths_.Resolve(v))};
      case FieldKind::Behaviour:
        return {FindBehaviour(type, paths_.Resolve(v))};
      case FieldKind::Call:
        return {Call(v)};
      case FieldKind::Record:
        return {Record(*type.record, v)};
      default:  // plain, read above; arrays do not nest
        return {};
    }
  }

  // A field the scene leaves out stays empty, so it keeps its code default.
  engine::RecordValue Record(const engine::RecordType& record, const json& v) const {
    engine::RecordValue out;
    // Slots match record.fields by index: with fields a, b, c and a JSON object holding only b,
    // there are three slots and just slot 1 is filled.
    out.fields.resize(record.fields.size());
    for (size_t i = 0; i < record.fields.size(); ++i) {
      const engine::RecordField& field = record.fields[i];
      if (v.contains(field.name)) out.fields[i] = Convert(field.type, v.at(field.name));
    }
    return out;
  }

  // A reference names only the object, so the field's `accepts` test picks the behaviour, and the
  // first match wins. No object, no test or no match gives an empty handle.
  static engine::BehaviourHandle FindBehaviour(const engine::FieldType& type,
                                               engine::SceneObject* o) {
    if (!o) return {};
    for (const auto& b : o->Behaviours()) {
      if (type.accepts && type.accepts(*b)) return engine::BehaviourHandle(b.get());
    }
    return {};
  }

  engine::CallBinding Call(const json& v) const {
    engine::CallBinding binding;
    binding.target = engine::ObjectRef(paths_.Resolve(v.at("target")));
    binding.type = v.at("type").get<std::string>();
    binding.method = v.at("method").get<std::string>();
    const json arg = v.value("arg", json());
    // Integers are tested first because is_number is true for them too: 3 becomes an int, 3.0 a
    // float. A missing `arg` was read as null, which matches no branch and leaves binding.arg as
    // constructed.
    if (arg.is_number_integer()) {
      binding.arg = arg.get<int>();
    } else if (arg.is_number()) {
      binding.arg = arg.get<float>();
    } else if (arg.is_string()) {
      binding.arg = arg.get<std::string>();
    }
    return binding;
  }

  engine::World& world_;
  ScenePaths<engine::SceneObject> paths_;
  std::vector<std::pair<const ObjectDef*, engine::SceneObject*>> made_;
  std::vector<std::pair<const BehaviourDef*, engine::Behaviour*>> attached_;
};

}  // namespace

SceneLibrary::SceneLibrary(std::vector<std::string> buildList, std::vector<SceneFile> scenes)
    : buildList_(std::move(buildList)), scenes_(std::move(scenes)) {}

std::unique_ptr<SceneLibrary> SceneLibrary::Load(const std::filesystem::path& folder,
                                                 const engine::TypeRegistry& registry,
                                                 std::vector<std::string>& errors) {
  const size_t before = errors.size();
  std::vector<std::string> list = ReadBuildList(folder / "build.json", errors);
  std::vector<SceneFile> scenes;
  for (const std::string& name : list) {
    // The extension is appended, not replaced, so a name with a dot survives: level.1 becomes
    // level.1.json.
    const std::filesystem::path path = folder / (name + ".json");
    std::string text;
    if (!ReadFile(path, text)) {
      errors.push_back(path.string() + ": cannot read the scene file of '" + name + "'");
      continue;
    }
    scenes.push_back(ParseSceneFile(name, path.string(), text, registry, errors));
  }
  if (errors.size() != before) return nullptr;
  return std::make_unique<SceneLibrary>(std::move(list), std::move(scenes));
}

const SceneFile* SceneLibrary::Scene(const std::string& name) const {
  for (const SceneFile& s : scenes_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

void SceneLibrary::Build(engine::World& world, const std::string& scene) {
  // An unknown name leaves the world untouched. The Builder is gone after this statement, while
  // the objects it made belong to the world.
  if (const SceneFile* file = Scene(scene)) Builder(world).Build(*file);
}

}  // namespace data
