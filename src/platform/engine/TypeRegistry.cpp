/*
 * Stores the descriptions of behaviour types and answers lookups by name or by C++ type, along
 * with the small queries on field kinds, ranges and records that go with them. Add in the header
 * passes each new description through Store, fills it through a builder, then calls NameReferences
 * so that fields declared earlier learn the names of types that arrived later. types_ owns the
 * accepted descriptions, while byName_ and byType_ only point into it.
 */
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

bool IsPlain(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
    case FieldKind::Int:
    case FieldKind::Float:
    case FieldKind::String:
    case FieldKind::Vec3:
    case FieldKind::Enum:
      return true;
    case FieldKind::Object:
    case FieldKind::Template:
    case FieldKind::Behaviour:
    case FieldKind::Call:
    case FieldKind::Record:
    case FieldKind::Array:
      return false;
  }
  return false;
}

namespace {

std::string Number(double v) {
  std::ostringstream text;
  text << v;
  return text.str();
}

}  // namespace

bool NumberRange::Holds(double v) const {
  // NaN fails both comparisons, so it is outside every range, even an unlimited one.
  return (aboveLow ? v > low : v >= low) && v <= high;
}

std::string NumberRange::Text() const {
  // The setters that exclude low leave high infinite, so no upper bound is named here.
  if (aboveLow) return "above " + Number(low);
  if (std::isinf(high)) return "at least " + Number(low);
  return "from " + Number(low) + " to " + Number(high);
}

bool HoldsNumbers(const FieldType& type) {
  const FieldKind kind = type.kind == FieldKind::Array ? type.element : type.kind;
  return kind == FieldKind::Int || kind == FieldKind::Float || kind == FieldKind::Vec3;
}

const RecordField* RecordType::FindField(std::string_view field) const {
  auto it = std::find_if(fields.begin(), fields.end(),
                         [&](const RecordField& f) { return f.name == field; });
  return it == fields.end() ? nullptr : &*it;
}

std::string RecordType::FieldNames() const {
  std::string names;
  for (const RecordField& f : fields) names.append(names.empty() ? "" : ", ").append(f.name);
  return names;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  auto it = std::find_if(fields.begin(), fields.end(),
                         [&](const FieldInfo& f) { return f.name == field; });
  return it == fields.end() ? nullptr : &*it;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  auto it = methods.find(method);
  return it == methods.end() ? nullptr : &it->second;
}

// The returned reference outlives growth of the vectors because each TypeInfo sits in its own
// allocation; field setters keep its address too.
TypeInfo& TypeRegistry::Store(std::unique_ptr<TypeInfo> info) {
  TypeInfo& stored = *info;
  if (!ENGINE_CHECK(!byName_.contains(stored.name),
                    "behaviour type '" + stored.name +
                        "' is registered twice; the first registration stays")) {
    // Kept alive because the caller still fills this description through its builder, though no
    // lookup finds it.
    refused_.push_back(std::move(info));
    return stored;
  }
  byName_.emplace(stored.name, &stored);
  // emplace keeps an existing entry, so a C++ type registered under two names is found by type as
  // the first.
  byType_.emplace(stored.type, &stored);
  types_.push_back(std::move(info));
  return stored;
}

void TypeRegistry::NameReferences() {
  for (const auto& info : types_) {
    for (FieldInfo& field : info->fields) {
      if (field.type.behaviourClass != typeid(void)) {
        field.type.behaviourType = ReferenceName(field.type.behaviourClass);
      }
    }
  }
}

std::string TypeRegistry::ReferenceName(std::type_index type) const {
  if (const TypeInfo* info = Of(type)) return info->name;
  std::string names;
  // byName_ is ordered, so the names come out sorted whatever the registration order.
  for (const auto& [name, info] : byName_) {
    if (std::find(info->bases.begin(), info->bases.end(), type) == info->bases.end()) continue;
    names.append(names.empty() ? "" : " or ").append(name);
  }
  return names;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
