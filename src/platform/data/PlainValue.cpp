/*
 * Reads a JSON value as a plain field kind by testing its shape first and converting only on a
 * match, so a mismatch comes back as nullopt and not as a JSON exception. PlainShape words the
 * same rules for error messages, so a change to one switch needs the matching change in the other.
 */
#include "platform/data/PlainValue.h"

#include <algorithm>

namespace data {

using engine::FieldKind;
using engine::FieldValue;
using nlohmann::json;

namespace {

bool IsVec3(const json& v) {
  return v.is_array() && v.size() == 3 &&
         std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); });
}

// Numbers outside the names are the designer's to give.
std::optional<int> EnumValue(const engine::FieldType& type, const json& v) {
  // Tests for an integer, not for its size: get<int> narrows, so the range has to be checked
  // separately, as the scene parser does.
  if (v.is_number_integer()) return v.get<int>();
  if (!v.is_string()) return std::nullopt;
  const auto& names = type.enumNames;
  const auto it = std::find(names.begin(), names.end(), v.get<std::string>());
  if (it == names.end()) return std::nullopt;
  // The value is the name's place in the list: with names A, B, C, "C" gives 2.
  return static_cast<int>(it - names.begin());
}

}  // namespace

std::optional<FieldValue> ReadPlain(const engine::FieldType& type, FieldKind kind, const json& v) {
  switch (kind) {
    case FieldKind::Bool:
      if (v.is_boolean()) return FieldValue{v.get<bool>()};
      break;
    case FieldKind::Int:
      if (v.is_number_integer()) return FieldValue{v.get<int>()};
      break;
    case FieldKind::Float:
      // Integers count as numbers here, so 3 is read as 3.0, while an Int field refuses 3.0.
      if (v.is_number()) return FieldValue{v.get<float>()};
      break;
    case FieldKind::String:
      if (v.is_string()) return FieldValue{v.get<std::string>()};
      break;
    case FieldKind::Vec3:
      if (IsVec3(v))
        return FieldValue{glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>())};
      break;
    case FieldKind::Enum:
      if (const std::optional<int> value = EnumValue(type, v)) return FieldValue{*value};
      break;
    default:  // not plain
      break;
  }
  return std::nullopt;
}

std::string PlainShape(const engine::FieldType& type, FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "true or false";
    case FieldKind::Int:
      return "an integer";
    case FieldKind::Float:
      return "a number";
    case FieldKind::String:
      return "a string";
    case FieldKind::Vec3:
      return "[x, y, z]";
    case FieldKind::Enum: {
      std::string names;
      for (const std::string& n : type.enumNames) names += (names.empty() ? "" : ", ") + n;
      return "one of [" + names + "] or an integer";
    }
    default:  // not plain
      return "";
  }
}

}  // namespace data
