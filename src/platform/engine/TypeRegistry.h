#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldValue.h"

namespace engine {

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec3,
  Enum,
  Object,
  Template,
  Behaviour,
  Call,
  Array
};

struct FieldType {
  FieldKind kind = FieldKind::Int;
  FieldKind element = FieldKind::Int;  // for arrays: the kind of each element
  std::vector<std::string> enumNames;  // for enums: the names of values 0, 1, ...
  std::string behaviourType;           // for behaviour references: the registered type name
  std::function<bool(const Behaviour&)> accepts;  // for behaviour references: is it of that type
};

struct FieldInfo {
  std::string name;
  FieldType type;
  std::function<void(Behaviour&, const FieldValue&)> set;
  std::function<FieldValue(const Behaviour&)> get;
};

enum class ArgKind { None, Int, Float, String };

struct MethodInfo {
  ArgKind arg = ArgKind::None;
  std::function<void(Behaviour&, const MethodArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Behaviour>()> make;
  std::function<std::unique_ptr<Behaviour>(const Behaviour&)> clone;  // empty: cannot be copied
  HookSet hooks = kAllHooks;  // the frame hooks the type overrides
  std::vector<FieldInfo> fields;
  std::map<std::string, MethodInfo, std::less<>> methods;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
};

namespace detail {

inline FieldType KindOnly(FieldKind kind) {
  FieldType t;
  t.kind = kind;
  return t;
}

template <class V>
struct FieldTraits;

template <class V>
requires(std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
         std::is_same_v<V, std::string> || std::is_same_v<V, glm::vec3>) struct FieldTraits<V> {
  static FieldType Type() {
    if constexpr (std::is_same_v<V, bool>) return KindOnly(FieldKind::Bool);
    if constexpr (std::is_same_v<V, int>) return KindOnly(FieldKind::Int);
    if constexpr (std::is_same_v<V, float>) return KindOnly(FieldKind::Float);
    if constexpr (std::is_same_v<V, std::string>) return KindOnly(FieldKind::String);
    if constexpr (std::is_same_v<V, glm::vec3>) return KindOnly(FieldKind::Vec3);
  }
  static V From(const FieldValue& f) {
    if (auto* v = std::get_if<V>(&f.value)) return *v;
    return V{};
  }
  static FieldValue To(const V& v) { return {v}; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
  static FieldType Type() { return KindOnly(FieldKind::Enum); }
  static E From(const FieldValue& f) {
    auto* v = std::get_if<int>(&f.value);
    return static_cast<E>(v ? *v : 0);
  }
  static FieldValue To(const E& v) { return {static_cast<int>(v)}; }
};

template <>
struct FieldTraits<ObjectRef> {
  static FieldType Type() { return KindOnly(FieldKind::Object); }
  static ObjectRef From(const FieldValue& f) {
    auto* v = std::get_if<ObjectRef>(&f.value);
    return v ? *v : ObjectRef{};
  }
  static FieldValue To(const ObjectRef& v) { return {v}; }
};

template <>
struct FieldTraits<TemplateRef> {
  static FieldType Type() { return KindOnly(FieldKind::Template); }
  static TemplateRef From(const FieldValue& f) {
    auto* v = std::get_if<ObjectRef>(&f.value);
    return v ? TemplateRef(v->Get()) : TemplateRef{};
  }
  static FieldValue To(const TemplateRef& v) { return {ObjectRef(v)}; }
};

template <>
struct FieldTraits<CallBinding> {
  static FieldType Type() { return KindOnly(FieldKind::Call); }
  static CallBinding From(const FieldValue& f) {
    auto* v = std::get_if<CallBinding>(&f.value);
    return v ? *v : CallBinding{};
  }
  static FieldValue To(const CallBinding& v) { return {v}; }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static FieldType Type() {
    FieldType t = KindOnly(FieldKind::Behaviour);
    t.accepts = [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; };
    return t;
  }
  static Ref<T> From(const FieldValue& f) {
    auto* v = std::get_if<BehaviourHandle>(&f.value);
    return v ? Ref<T>(*v) : Ref<T>{};
  }
  static FieldValue To(const Ref<T>& v) { return {v.Handle()}; }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static FieldType Type() {
    FieldType element = FieldTraits<E>::Type();
    FieldType t = element;
    t.kind = FieldKind::Array;
    t.element = element.kind;
    return t;
  }
  static std::vector<E> From(const FieldValue& f) {
    std::vector<E> out;
    if (auto* items = std::get_if<FieldValue::Array>(&f.value)) {
      for (const FieldValue& item : *items) out.push_back(FieldTraits<E>::From(item));
    }
    return out;
  }
  static FieldValue To(const std::vector<E>& v) {
    FieldValue::Array items;
    for (const E& item : v) items.push_back(FieldTraits<E>::To(item));
    return {std::move(items)};
  }
};

// Tells each handle inside a field value which behaviour field holds it (see RefHolder).
template <class V>
void StampHolder(V& value, const Behaviour& holder, const TypeInfo* type, uint32_t field) {
  if constexpr (requires { value.SetHolder(holder, type, field); }) {
    value.SetHolder(holder, type, field);
  } else if constexpr (std::is_same_v<V, CallBinding>) {
    value.target.SetHolder(holder, type, field);
  } else if constexpr (requires { value.begin(); value.end(); } && !std::is_same_v<V, std::string>) {
    for (auto& item : value) StampHolder(item, holder, type, field);
  }
}

template <class T, class Method>
struct MethodTraits;

template <class T, class C>
struct MethodTraits<T, void (C::*)()> {
  static constexpr ArgKind kArg = ArgKind::None;
  static void Call(C& t, void (C::*m)(), const MethodArg&) { (t.*m)(); }
};
template <class T, class C>
struct MethodTraits<T, void (C::*)(int)> {
  static constexpr ArgKind kArg = ArgKind::Int;
  static void Call(C& t, void (C::*m)(int), const MethodArg& a) {
    auto* v = std::get_if<int>(&a);
    (t.*m)(v ? *v : 0);
  }
};
template <class T, class C>
struct MethodTraits<T, void (C::*)(float)> {
  static constexpr ArgKind kArg = ArgKind::Float;
  static void Call(C& t, void (C::*m)(float), const MethodArg& a) {
    auto* v = std::get_if<float>(&a);
    (t.*m)(v ? *v : 0.0f);
  }
};
template <class T, class C>
struct MethodTraits<T, void (C::*)(const std::string&)> {
  static constexpr ArgKind kArg = ArgKind::String;
  static void Call(C& t, void (C::*m)(const std::string&), const MethodArg& a) {
    auto* v = std::get_if<std::string>(&a);
    (t.*m)(v ? *v : std::string{});
  }
};

}  // namespace detail

// Declares one behaviour type: its fields (with the code default being whatever the default
// constructor leaves) and its bindable methods.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class V, class C>
  requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, V C::*member) {
    using Traits = detail::FieldTraits<V>;
    const TypeInfo* type = &info_;
    const auto index = static_cast<uint32_t>(info_.fields.size());
    info_.fields.push_back({std::move(name), Traits::Type(),
                            [member, type, index](Behaviour& b, const FieldValue& v) {
                              V& value = static_cast<C&>(static_cast<T&>(b)).*member;
                              value = Traits::From(v);
                              detail::StampHolder(value, b, type, index);
                            },
                            [member](const Behaviour& b) {
                              return Traits::To(static_cast<const C&>(static_cast<const T&>(b)).*
                                                member);
                            }});
    return *this;
  }

  // An enum field with the names of its values; scene files may give a name or a number.
  template <class E, class C>
  requires std::is_enum_v<E> TypeBuilder& Field(std::string name, E C::*member,
                                                std::vector<std::string> names) {
    Field(std::move(name), member);
    info_.fields.back().type.enumNames = std::move(names);
    return *this;
  }

  // A behaviour reference field names the registered type it points to, for error messages.
  template <class U, class C>
  TypeBuilder& Field(std::string name, Ref<U> C::*member, std::string typeName) {
    Field(std::move(name), member);
    info_.fields.back().type.behaviourType = std::move(typeName);
    return *this;
  }
  template <class U, class C>
  TypeBuilder& Field(std::string name, std::vector<Ref<U>> C::*member, std::string typeName) {
    Field(std::move(name), member);
    info_.fields.back().type.behaviourType = std::move(typeName);
    return *this;
  }

  template <class M>
  TypeBuilder& Method(std::string name, M method) {
    using Traits = detail::MethodTraits<T, M>;
    info_.methods[std::move(name)] = {Traits::kArg, [method](Behaviour& b, const MethodArg& a) {
                                        Traits::Call(static_cast<T&>(b), method, a);
                                      }};
    return *this;
  }

  // Takes over the fields and methods of an already registered base type.
  TypeBuilder& Inherits(const TypeInfo& base) {
    info_.fields.insert(info_.fields.begin(), base.fields.begin(), base.fields.end());
    for (const auto& [name, method] : base.methods) info_.methods.emplace(name, method);
    return *this;
  }

 private:
  TypeInfo& info_;
};

// Every behaviour type the scene files may place, by name and by C++ type. Built once at start,
// then read only.
class TypeRegistry {
 public:
  template <class T>
  TypeBuilder<T> Add(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->hooks = HooksOf<T>();
    info->make = [] { return std::unique_ptr<Behaviour>(new T()); };
    if constexpr (std::is_copy_constructible_v<T>) {
      info->clone = [](const Behaviour& b) {
        return std::unique_ptr<Behaviour>(new T(static_cast<const T&>(b)));
      };
    }
    TypeInfo& stored = Store(std::move(info));
    return TypeBuilder<T>(stored);
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Of(std::type_index type) const;
  const TypeInfo* Of(const Behaviour& behaviour) const { return Of(typeid(behaviour)); }
  template <class T>
  const TypeInfo* Of() const {
    return Of(typeid(T));
  }

 private:
  TypeInfo& Store(std::unique_ptr<TypeInfo> info);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
