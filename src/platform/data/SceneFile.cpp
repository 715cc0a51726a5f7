/*
 * Turns the JSON text of a scene file into object and behaviour definitions, and reports problems
 * as messages, going on past a faulty part to find more. The work takes two passes: the first
 * builds the trees of objects and templates and indexes them by path, the second checks the field
 * values against their types. They are apart because a field may point at an object that stands
 * later in the file, or at a template. The index holds pointers into the finished trees, so these
 * must stay where they are until the second pass is over.
 */
#include "platform/data/SceneFile.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

#include "platform/data/JsonText.h"
#include "platform/data/ScenePaths.h"

#include "platform/data/PlainValue.h"

namespace data {

namespace {

using engine::FieldKind;
using engine::FieldType;
using nlohmann::json;

constexpr int kLayers = 32;
constexpr size_t kMaxNameLength = 100;  // characters
constexpr engine::NumberRange kPositions{.low = -engine::kWorldExtent,
                                         .high = engine::kWorldExtent};

// Quotes a value in a message. Text over 40 bytes is cut to 37 and three dots, so it takes 40 at
// most.
std::string Describe(const json& value) {
  std::string text = value.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// The value when it is an integer from `low` to `high`. Read through 64 bits first, since a
// narrowing read would wrap 4294967296 to 0.
std::optional<int> IntIn(const json& v, int low, int high) {
  // A number written as 3.0 is a floating-point number to the JSON library, so it is refused here.
  if (!v.is_number_integer()) return std::nullopt;
  // Past INT64_MAX the signed read below would wrap: 18446744073709551615 would come out as -1 and
  // pass as an ordinary int.
  if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
    return std::nullopt;
  }
  const int64_t i = v.get<int64_t>();
  if (i < low || i > high) return std::nullopt;
  return static_cast<int>(i);
}

std::optional<int> AnyInt(const json& v) {
  return IntIn(v, INT_MIN, INT_MAX);
}

// A number a float can hold; 1e39 would turn into infinity.
bool IsFloat(const json& v) {
  return v.is_number() && std::abs(v.get<double>()) <= FLT_MAX;
}

bool IsFloatVec3(const json& v) {
  return v.is_array() && v.size() == 3 && std::all_of(v.begin(), v.end(), IsFloat);
}

// Whether `text` holds a C0 control, DEL or a C1 control (UTF-8 0xC2 0x80..0x9F).
bool HoldsControl(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c < 0x20 || c == 0x7F || c1) return true;
  }
  return false;
}

// UTF-8 characters: the bytes that do not continue one.
size_t Characters(const std::string& text) {
  // Continuation bytes have the form 10xxxxxx, so an accented letter stored as 0xC3 0xA9 counts
  // once, by its first byte.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// What is wrong with an object's name, or nothing. A path joins names with '/' and a path finds
// one object, so the name must be something a path can hold and point at.
std::optional<std::string> NameProblem(const std::string& name) {
  // Tested before the blank check, since all_of holds for an empty string and would call it blank.
  if (name.empty()) return "a name must not be empty";
  if (std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; })) {
    return "a name must not be blank";
  }
  if (name.find('/') != std::string::npos) {
    return "a name must not hold '/', which parts the names of a path";
  }
  if (HoldsControl(name)) return "a name must not hold control characters";
  if (const size_t length = Characters(name); length > kMaxNameLength) {
    return "a name must be at most " + std::to_string(kMaxNameLength) +
           " characters, this one has " + std::to_string(length);
  }
  return std::nullopt;
}

// A refused name as a message shows it: its controls escaped, cut short.
std::string Shown(const std::string& name) {
  // The last argument asks for pure ASCII, which escapes DEL and the C1 controls as well as the C0
  // ones. The next line takes off the quotes that dump puts around a string.
  const std::string quoted = json(name).dump(-1, ' ', true);
  const std::string text = quoted.substr(1, quoted.size() - 2);
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// The caller must have checked the shape first: get<double> throws on anything that is not a
// number. For a vector each of the three components has to lie in the range.
bool InRange(const engine::NumberRange& range, FieldKind kind, const json& v) {
  if (kind == FieldKind::Vec3) {
    return std::all_of(v.begin(), v.end(),
                       [&](const json& x) { return range.Holds(x.get<double>()); });
  }
  return range.Holds(v.get<double>());
}

std::string RangeShape(const engine::NumberRange& range, FieldKind kind) {
  switch (kind) {
    case FieldKind::Int:
      return "an integer " + range.Text();
    case FieldKind::Vec3:
      return "[x, y, z] each " + range.Text();
    default:
      return "a number " + range.Text();
  }
}

// Serves one file: the index fills up while the lists are read and is not cleared. It keeps
// references to the caller's file, registry and error list, so all three must outlive it.
class Parser {
 public:
  Parser(SceneFile& file, const engine::TypeRegistry& registry, std::vector<std::string>& errors)
      : file_(file), registry_(registry), errors_(errors) {}

  void Parse(const json& root) {
    if (!root.is_object()) return Error("the file", "must hold a JSON object");
    for (const auto& [key, value] : root.items()) {
      if (key != "objects" && key != "templates") Error("the file", "unknown key '" + key + "'");
    }
    // Both lists are read before any field is checked, so that an object's field can name a
    // template and a template's field an object.
    file_.objects = ParseList(root, "objects", "", paths_.objects);
    file_.templates = ParseList(root, "templates", "", paths_.templates);
    for (ObjectDef& o : file_.objects) CheckFields(o, o.name);
    for (ObjectDef& o : file_.templates) CheckFields(o, o.name);
  }

 private:
  // Records the message and returns normally; each caller decides whether to leave the faulty part
  // or read on.
  void Error(const std::string& where, const std::string& what) {
    errors_.push_back(file_.path + ": " + where + ": " + what);
  }

  // Reads one list of objects and, through ParseObject, the lists below it. A missing key gives an
  // empty list and no message. The recursion is bounded, because ParseJsonText has already refused
  // text nested more than kMaxJsonNesting deep.
  std::vector<ObjectDef> ParseList(const json& parent, const char* key,
                                   const std::string& parentPath,
                                   ScenePaths<ObjectDef>::Index& index) {
    std::vector<ObjectDef> out;
    if (!parent.contains(key)) return out;
    const json& list = parent.at(key);
    const std::string where = parentPath.empty() ? "the file" : "object '" + parentPath + "'";
    if (!list.is_array()) {
      Error(where, std::string("'") + key + "' must be an array");
      return out;
    }
    out.reserve(list.size());
    // The children of each object are already indexed when it is put in the list. It has to be
    // moved there, not copied: a move hands over the storage of the children, while a copy would
    // leave the index pointing at destroyed ones. A refused item still takes a place, with an
    // empty name.
    for (const json& item : list) out.push_back(ParseObject(item, parentPath, index));
    CheckSiblingNames(out, key, parentPath);
    // Index after the vector has its final size, so the pointers stay good.
    for (ObjectDef& o : out) index.emplace(ChildPath(parentPath, o.name), &o);
    return out;
  }

  // A path finds the first of two siblings of one name, so the second could never be pointed at
  // and a script or reference meaning it would quietly get the other.
  void CheckSiblingNames(const std::vector<ObjectDef>& siblings, const char* key,
                         const std::string& parentPath) {
    const std::string among = !parentPath.empty()               ? "under '" + parentPath + "'"
                              : std::string(key) == "templates" ? "among the templates"
                                                                : "among the root objects";
    // Each repeat after the first is reported, so three siblings of one name give two messages.
    std::set<std::string> seen;
    for (const ObjectDef& o : siblings) {
      // A refused name is left empty, and has been reported.
      if (o.name.empty() || seen.insert(o.name).second) continue;
      Error("object '" + ChildPath(parentPath, o.name) + "'",
            "a second object of this name " + among + "; a path finds only the first");
    }
  }

  // Reads one object and everything below it. Without a usable name it returns a default
  // definition with an empty name, which the later checks pass over.
  ObjectDef ParseObject(const json& j, const std::string& parentPath,
                        ScenePaths<ObjectDef>::Index& index) {
    ObjectDef o;
    if (!j.is_object() || !j.contains("name") || !j.at("name").is_string()) {
      Error(parentPath.empty() ? "the file" : "object '" + parentPath + "'",
            "every object needs a \"name\" string");
      return o;
    }
    const std::string& name = j.at("name").get_ref<const std::string&>();
    if (const auto problem = NameProblem(name)) {
      // Left unread: everything under it would be named by a path no one can write.
      Error("object '" + ChildPath(parentPath, Shown(name)) + "'", *problem);
      return o;
    }
    o.name = name;
    const std::string path = ChildPath(parentPath, o.name);
    const std::string where = "object '" + path + "'";
    // The three skipped keys are handled outside the loop: the name has been read, and the
    // behaviours and children follow, so the order of keys in the file does not matter.
    for (const auto& [key, value] : j.items()) {
      if (key == "name" || key == "behaviours" || key == "children") continue;
      if (key == "tag" && value.is_string()) {
        o.tag = value.get<std::string>();
      } else if (key == "layer") {
        ParseLayer(value, where, o);
      } else if (key == "active" && value.is_boolean()) {
        o.active = value.get<bool>();
      } else if ((key == "position" || key == "rotation" || key == "scale") && IsFloatVec3(value)) {
        glm::vec3& v = key == "position" ? o.position : key == "rotation" ? o.rotation : o.scale;
        v = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        // Only a position is held to the world's extent; a rotation or scale just needs three
        // numbers that a float can hold.
        if (key == "position" && !InRange(kPositions, FieldKind::Vec3, value)) {
          Error(where, "'position' must be " + RangeShape(kPositions, FieldKind::Vec3) +
                           ", found " + Describe(value));
        }
      } else if (key == "tag" || key == "active" || key == "position" || key == "rotation" ||
                 key == "scale") {
        // Reached by a known key whose value failed its type test above. 'layer' is not among
        // these, because ParseLayer reports its own errors.
        Error(where, "'" + key + "' has the wrong type: " + Describe(value));
      } else {
        Error(where, "unknown key '" + key + "'");
      }
    }
    if (j.contains("behaviours")) {
      const json& list = j.at("behaviours");
      if (!list.is_array()) {
        Error(where, "'behaviours' must be an array");
      } else {
        for (const json& b : list) ParseBehaviour(b, where, o);
      }
    }
    o.children = ParseList(j, "children", path, index);
    return o;
  }

  void ParseLayer(const json& value, const std::string& where, ObjectDef& o) {
    // The condition asks whether there is a value, not whether it is nonzero, so layer 0 is
    // accepted. A refused layer leaves the definition's default in place.
    if (const auto layer = IntIn(value, 0, kLayers - 1)) {
      o.layer = *layer;
    } else {
      Error(where, "'layer' must be an integer from 0 to " + std::to_string(kLayers - 1) +
                       ", found " + Describe(value));
    }
  }

  // Adds one behaviour to the object. The type is looked up first, because the names under
  // 'fields' can only be resolved against it. With an unknown type nothing is added, so a
  // reference elsewhere that needs this behaviour is reported as well.
  void ParseBehaviour(const json& j, const std::string& where, ObjectDef& o) {
    if (!j.is_object() || !j.contains("type") || !j.at("type").is_string()) {
      return Error(where, "every behaviour needs a \"type\" string");
    }
    const std::string typeName = j.at("type").get<std::string>();
    BehaviourDef b;
    b.type = registry_.Find(typeName);
    if (!b.type) return Error(where, "unknown behaviour type '" + typeName + "'");
    for (const auto& [key, value] : j.items()) {
      if (key == "type") continue;
      if (key == "enabled" && value.is_boolean()) {
        b.enabled = value.get<bool>();
      } else if (key == "fields" && value.is_object()) {
        for (const auto& [field, fieldValue] : value.items()) {
          const engine::FieldInfo* info = b.type->FindField(field);
          if (!info) {
            Error(where, typeName + ": unknown field '" + field + "'");
          } else {
            // Stored without a look at the value: CheckFields does that once all paths are known.
            b.fields.emplace_back(info, fieldValue);
          }
        }
      } else {
        Error(where, typeName + ": unknown or mistyped key '" + key + "'");
      }
    }
    o.behaviours.push_back(std::move(b));
  }

  // The second pass: walks down the tree, building the same paths as ParseObject did, so that both
  // passes name an object alike. A refused object has neither behaviours nor children, so it adds
  // no further messages.
  void CheckFields(ObjectDef& o, const std::string& path) {
    for (BehaviourDef& b : o.behaviours) {
      for (auto& [info, value] : b.fields) {
        CheckField(info->type, value, "object '" + path + "', " + b.type->name + "." + info->name);
      }
    }
    for (ObjectDef& child : o.children) CheckFields(child, ChildPath(path, child.name));
  }

  // `where` names the field, with the path through the records that hold it.
  void CheckField(const FieldType& type, const json& value, const std::string& where) {
    if (type.kind != FieldKind::Array) return CheckValue(type, type.kind, value, where);
    if (!value.is_array()) {
      return Error(where, "wrong type: an array was expected, found " + Describe(value));
    }
    // An empty array passes. The message for a bad item quotes its value but not its index, as all
    // items share one `where`.
    for (const json& item : value) CheckValue(type, type.element, item, where);
  }

  void CheckRecord(const engine::RecordType& record, const json& v, const std::string& where) {
    if (!v.is_object()) {
      return Error(where, "wrong type: an object of the fields {" + record.FieldNames() +
                              "} was expected, found " + Describe(v));
    }
    // Only the names present are checked; a field left out of the record is no error.
    for (const auto& [name, value] : v.items()) {
      const engine::RecordField* field = record.FindField(name);
      if (!field) {
        Error(where, "unknown field '" + name + "'; the fields are " + record.FieldNames());
      } else {
        // The path grows by one name per record: a bad thigh in a FigurePose's left leg is
        // reported at "FigurePose.leftLeg.thigh".
        CheckField(field->type, value, where + "." + name);
      }
    }
  }

  // Checks a single value. The kind comes apart from the type because for an item of an array
  // type.kind is still Array, and the kind to check against is type.element.
  void CheckValue(const FieldType& type, FieldKind kind, const json& v, const std::string& where) {
    auto wrong = [&](const std::string& expected) {
      Error(where, "wrong type: " + expected + " was expected, found " + Describe(v));
    };
    if (engine::IsPlain(kind)) {
      // ReadPlain settles the shape alone. Numbers that have the right shape but do not fit are
      // left to CheckPlainRange, which gives a more exact message.
      if (!ReadPlain(type, kind, v)) {
        wrong(PlainShape(type, kind));
      } else {
        CheckPlainRange(type, kind, v, where);
      }
      return;
    }
    switch (kind) {
      case FieldKind::Object:
      case FieldKind::Template:
        // Null is a reference left unset, which is allowed.
        if (!v.is_null()) CheckTarget(v, where);
        break;
      case FieldKind::Behaviour:
        if (!v.is_null()) CheckBehaviourTarget(type, v, where);
        break;
      case FieldKind::Call:
        // A call has no null form of its own: an unset one is still an object, with a null target.
        CheckCall(v, where);
        break;
      case FieldKind::Record:
        CheckRecord(*type.record, v, where);
        break;
      case FieldKind::Array:
        // Only an array whose element kind is again Array gets here, since CheckField has already
        // unpacked the outer one.
        wrong("a single value (arrays do not nest)");
        break;
      default:  // plain, checked above
        break;
    }
  }

  void OutOfRange(const json& v, const std::string& expected, const std::string& where) {
    Error(where, "out of range: " + expected + " was expected, found " + Describe(v));
  }

  // A value of the right shape whose numbers the field cannot hold, or the game does not take
  // (the range its description gives).
  void CheckPlainRange(const FieldType& type, FieldKind kind, const json& v,
                       const std::string& where) {
    // The tests run from what the type can hold to what the field allows, and the first failure is
    // the one reported. An enum given by name is no integer and skips this one. A volume of 1.5 on
    // an AudioSource fits a float, so it gets as far as the last test and fails the range 0 to 1
    // there.
    if (v.is_number_integer() && (kind == FieldKind::Int || kind == FieldKind::Enum) &&
        !AnyInt(v)) {
      OutOfRange(v, "an integer from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX),
                 where);
    } else if (kind == FieldKind::Float && !IsFloat(v)) {
      OutOfRange(v, "a number a float can hold", where);
    } else if (kind == FieldKind::Vec3 && !IsFloatVec3(v)) {
      Error(where, "wrong type: [x, y, z] was expected, found " + Describe(v));
    } else if (type.range && !InRange(*type.range, kind, v)) {
      OutOfRange(v, RangeShape(*type.range, kind), where);
    }
  }

  // Finds the object a path names. A null result has already been reported, so callers just return
  // and one mistake gives one message.
  const ObjectDef* CheckTarget(const json& v, const std::string& where) {
    if (!v.is_string()) {
      Error(where, "wrong type: a path or null was expected, found " + Describe(v));
      return nullptr;
    }
    const ObjectDef* target = paths_.Resolve(v);
    if (!target) Error(where, "reference to nothing: no object at '" + v.get<std::string>() + "'");
    return target;
  }

  void CheckBehaviourTarget(const FieldType& type, const json& v, const std::string& where) {
    const ObjectDef* target = CheckTarget(v, where);
    if (!target) return;
    for (const BehaviourDef& b : target->behaviours) {
      // The question is put to an instance, not to a type, so one is made for each behaviour
      // tried. A field type without `accepts` matches nothing and ends in the error below.
      if (type.accepts && type.accepts(*b.type->make())) return;
    }
    Error(where,
          "reference to nothing: '" + v.get<std::string>() + "' has no " +
              (type.behaviourType.empty() ? "behaviour of the field's type" : type.behaviourType));
  }

  // Checks a call binding in steps, each needing the one before: its shape, the type it names, the
  // method on that type, and last the argument.
  void CheckCall(const json& v, const std::string& where) {
    if (!v.is_object() || !v.contains("target") || !v.contains("type") || !v.contains("method") ||
        !v.at("type").is_string() || !v.at("method").is_string()) {
      return Error(where,
                   "wrong type: {\"target\", \"type\", \"method\", \"arg\"} was expected, found " +
                       Describe(v));
    }
    const engine::TypeInfo* type = CallType(v, where);
    if (!type) return;
    const std::string& typeName = type->name;
    const std::string& method = v.at("method").get_ref<const std::string&>();
    const engine::MethodInfo* info = type->FindMethod(method);
    if (!info) return Error(where, typeName + " has no bound method '" + method + "'");
    // A missing argument reads as null, so a method that takes none may leave it out or give null,
    // and any other method refuses both.
    const json arg = v.value("arg", json());
    // AnyInt answers with an optional, so an argument of 0 fits. A method taking a float also
    // accepts 3, but one taking an int refuses 3.0.
    const bool fits = (info->arg == engine::ArgKind::None && arg.is_null()) ||
                      (info->arg == engine::ArgKind::Int && AnyInt(arg)) ||
                      (info->arg == engine::ArgKind::Float && IsFloat(arg)) ||
                      (info->arg == engine::ArgKind::String && arg.is_string());
    if (!fits)
      Error(where, "wrong type: " + typeName + "." + method + " cannot take " + Describe(arg));
  }

  // The type a call binding names: on its target, or, for a designer's unset binding (a null
  // target), among the registered types, so that a misspelt method is still caught.
  const engine::TypeInfo* CallType(const json& v, const std::string& where) {
    const std::string& typeName = v.at("type").get_ref<const std::string&>();
    if (v.at("target").is_null()) {
      const engine::TypeInfo* type = registry_.Find(typeName);
      if (!type) Error(where, "unknown behaviour type '" + typeName + "'");
      return type;
    }
    const ObjectDef* target = CheckTarget(v.at("target"), where);
    if (!target) return nullptr;
    // The name has to be equal to that of a behaviour on the target; unlike CheckBehaviourTarget,
    // this does not ask `accepts`.
    const auto on = std::find_if(target->behaviours.begin(), target->behaviours.end(),
                                 [&](const BehaviourDef& b) { return b.type->name == typeName; });
    if (on == target->behaviours.end()) {
      Error(where,
            "reference to nothing: '" + v.at("target").get<std::string>() + "' has no " + typeName);
      return nullptr;
    }
    return on->type;
  }

  SceneFile& file_;
  const engine::TypeRegistry& registry_;
  std::vector<std::string>& errors_;
  // Points into the lists of file_. ParseList fills it and CheckTarget reads it, and the lists
  // must not grow or be replaced in between.
  ScenePaths<ObjectDef> paths_;
};

}  // namespace

// Hands back a file in every case: with only its name and path when the JSON cannot be parsed, and
// with whatever could be read when the scene has faults. Nothing in the result marks it as
// incomplete, so the caller has to look at `errors`, which may already hold messages from before
// the call.
SceneFile ParseSceneFile(const std::string& name, const std::string& path, const std::string& text,
                         const engine::TypeRegistry& registry, std::vector<std::string>& errors) {
  SceneFile file;
  file.name = name;
  file.path = path;
  if (const auto root = ParseJsonText(path, text, errors))
    Parser(file, registry, errors).Parse(*root);
  return file;
}

}  // namespace data
