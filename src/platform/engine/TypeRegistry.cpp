#include "platform/engine/TypeRegistry.h"

#include <algorithm>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  auto it = std::find_if(fields.begin(), fields.end(),
                         [&](const FieldInfo& f) { return f.name == field; });
  return it == fields.end() ? nullptr : &*it;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  auto it = methods.find(method);
  return it == methods.end() ? nullptr : &it->second;
}

TypeInfo& TypeRegistry::Store(std::unique_ptr<TypeInfo> info) {
  TypeInfo& stored = *info;
  byName_[stored.name] = &stored;
  byType_[stored.type] = &stored;
  types_.push_back(std::move(info));
  return stored;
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
