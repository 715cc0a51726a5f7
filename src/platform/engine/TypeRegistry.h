#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Check.h"
#include "platform/engine/Describe.h"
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
  Record,
  Array
};

// Whether a field of this kind holds a plain value (bool, int, float, string, vec3, enum) rather
// than a reference to an object, a behaviour or a call, or a record or an array that may hold
// them.
bool IsPlain(FieldKind kind);

// The numbers a field takes where the game needs fewer than its C++ type holds (a time that must
// pass, a speed that cannot run backwards), declared beside the field in its description:
// ENGINE_FIELD(timeSpawn).Positive(). It holds for each number of an [x, y, z] and for each
// element of an array.
struct NumberRange {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  bool aboveLow = false;  // low itself is out

  bool Holds(double v) const;
  // "above 0", "at least 0", "from 0 to 1", for "... was expected".
  std::string Text() const;
};

struct RecordType;

struct FieldType {
  FieldKind kind = FieldKind::Int;
  FieldKind element = FieldKind::Int;  // for arrays: the kind of each element
  std::vector<std::string> enumNames;  // for enums: the names of values 0, 1, ...
  // For behaviour references: the type pointed to, and its registered name (or, for a base that
  // is not registered itself, the registered types built on it), filled in by the registry.
  std::type_index behaviourClass = typeid(void);
  std::string behaviourType;
  std::function<bool(const Behaviour&)> accepts;  // for behaviour references: is it of that type
  std::shared_ptr<const RecordType> record;       // for records: the fields it describes
  std::optional<NumberRange> range;               // for numbers: the ones the game takes
};

// Whether a field of this type holds numbers a range can limit: an int, a float, [x, y, z], or an
// array of them.
bool HoldsNumbers(const FieldType& type);

// A plain struct held by value in a behaviour field (or an array's element) that describes its
// own fields with ENGINE_DESCRIBE, the way a behaviour does; the scene gives it as a JSON object.
struct RecordField {
  std::string name;
  FieldType type;
  std::function<void(void* record, const FieldValue&)> set;
  std::function<FieldValue(const void* record)> get;
};

struct RecordType {
  std::vector<RecordField> fields;

  const RecordField* FindField(std::string_view field) const;
  // "rightHand, leftHand", for messages.
  std::string FieldNames() const;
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
  std::vector<std::type_index> bases;  // the described bases (ENGINE_BASE), nearest first
  std::function<std::unique_ptr<Behaviour>()> make;
  std::function<std::unique_ptr<Behaviour>(const Behaviour&)> clone;  // empty: cannot be copied
  HookSet hooks = kAllHooks;  // the frame hooks the type overrides
  FrameRun frameRun = nullptr;
  std::vector<FieldInfo> fields;
  std::map<std::string, MethodInfo, std::less<>> methods;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
};

class TypeRegistry;

namespace detail {

// The ranges a description may put on the field it has just declared, each its own call so a
// description reads as what the game needs: ENGINE_FIELD(damage).NotNegative().
template <class Builder>
class RangeSetters {
 public:
  Builder& Positive() { return Limit({.low = 0.0, .aboveLow = true}); }
  Builder& NotNegative() { return Limit({.low = 0.0}); }
  Builder& Above(double low) { return Limit({.low = low, .aboveLow = true}); }
  Builder& Within(double low, double high) { return Limit({.low = low, .high = high}); }
  // A position or an offset in the world.
  Builder& InWorld() { return Within(-kWorldExtent, kWorldExtent); }

 private:
  Builder& Limit(NumberRange range) {
    auto& builder = static_cast<Builder&>(*this);
    builder.LimitJustDeclared(range);
    return builder;
  }
};

// Puts `range` on fields[*just] (FieldInfo or RecordField), the field the description has just
// declared. A range anywhere else (after a method, a base or a refused field) or on a field that
// holds no numbers is misuse.
template <class Field>
void LimitField(std::vector<Field>& fields, const std::optional<size_t>& just,
                const NumberRange& range) {
  if (!ENGINE_CHECK(just.has_value(), "a range follows no field declared just before it")) return;
  Field& field = fields[*just];
  if (ENGINE_CHECK(HoldsNumbers(field.type),
                   "a range is given to '" + field.name + "', which holds no numbers")) {
    field.type.range = range;
  }
}

inline FieldType KindOnly(FieldKind kind) {
  FieldType t;
  t.kind = kind;
  return t;
}

template <class V>
struct FieldTraits;

template <class V>
constexpr bool DescribesItself() {
  if constexpr (requires { typename V::Described; }) {
    return std::is_same_v<typename V::Described, V>;
  } else {
    return false;
  }
}

// A struct with a description of its own that is not a behaviour: a record.
template <class V>
concept DescribedRecord = !std::is_base_of_v<Behaviour, V> && DescribesItself<V>();

template <class R>
class RecordBuilder;

// Sets a member from a field value. A record takes only the fields the value gives, so the others
// keep what the holder's constructor left in them.
template <class V>
void Assign(V& member, const FieldValue& v) {
  if constexpr (DescribedRecord<V>) {
    FieldTraits<V>::Apply(member, v);
  } else {
    member = FieldTraits<V>::From(v);
  }
}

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
    t.behaviourClass = typeid(T);
    t.accepts = [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; };
    return t;
  }
  static Ref<T> From(const FieldValue& f) {
    auto* v = std::get_if<BehaviourHandle>(&f.value);
    return v ? Ref<T>(*v) : Ref<T>{};
  }
  static FieldValue To(const Ref<T>& v) { return {v.Handle()}; }
};

template <DescribedRecord R>
struct FieldTraits<R> {
  // Described once, on first use.
  static const std::shared_ptr<const RecordType>& Record() {
    static const std::shared_ptr<const RecordType> record = [] {
      auto made = std::make_shared<RecordType>();
      RecordBuilder<R> builder(*made);
      R::Describe(builder);
      return std::shared_ptr<const RecordType>(std::move(made));
    }();
    return record;
  }
  static FieldType Type() {
    FieldType t = KindOnly(FieldKind::Record);
    t.record = Record();
    return t;
  }
  static void Apply(R& r, const FieldValue& f) {
    auto* given = std::get_if<RecordValue>(&f.value);
    if (!given) return;
    const std::vector<RecordField>& fields = Record()->fields;
    for (size_t i = 0; i < fields.size() && i < given->fields.size(); ++i) {
      if (!std::holds_alternative<std::monostate>(given->fields[i].value))
        fields[i].set(&r, given->fields[i]);
    }
  }
  static R From(const FieldValue& f) {
    R r;
    Apply(r, f);
    return r;
  }
  static FieldValue To(const R& r) {
    RecordValue v;
    for (const RecordField& field : Record()->fields) v.fields.push_back(field.get(&r));
    return {std::move(v)};
  }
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

template <class V>
void StampHolder(V& value, const Behaviour& holder, const TypeInfo* type, uint32_t field);

// Walks a record's description to stamp the handles in its fields.
template <class R>
struct RecordStamp : RangeSetters<RecordStamp<R>> {
  RecordStamp(R& r, const Behaviour& h, const TypeInfo* t, uint32_t f)
      : record(r), holder(h), type(t), field(f) {}

  R& record;
  const Behaviour& holder;
  const TypeInfo* type;
  uint32_t field;

  template <class C, class V>
  RecordStamp& Field(std::string_view /*name*/, V C::*member) {
    StampHolder(record.*member, holder, type, field);
    return *this;
  }
  void LimitJustDeclared(const NumberRange& /*range*/) {}  // a stamp only walks the members
};

// Tells each handle inside a field value which behaviour field holds it (see RefHolder).
template <class V>
void StampHolder(V& value, const Behaviour& holder, const TypeInfo* type, uint32_t field) {
  if constexpr (requires { value.SetHolder(holder, type, field); }) {
    value.SetHolder(holder, type, field);
  } else if constexpr (DescribedRecord<V>) {
    RecordStamp<V> stamp{value, holder, type, field};
    V::Describe(stamp);
  } else if constexpr (std::is_same_v<V, CallBinding>) {
    value.target.SetHolder(holder, type, field);
  } else if constexpr (requires {
                         value.begin();
                         value.end();
                       } &&
                       !std::is_same_v<V, std::string>) {
    for (auto& item : value) StampHolder(item, holder, type, field);
  }
}

// The enum a field holds (itself or as array elements), or void.
template <class V>
struct EnumOf {
  using type = void;
};
template <class E>
requires std::is_enum_v<E>
struct EnumOf<E> {
  using type = E;
};
template <class E>
struct EnumOf<std::vector<E>> : EnumOf<E> {};

// The names ENGINE_ENUM_NAMES gives the values of E: declared in C, the class holding the field
// (for an enum nested there), or beside the enum in its namespace.
template <class E, class C>
std::vector<std::string> NamesOf() {
  auto names = [] {
    if constexpr (requires { C::EnumNames(E{}); }) {
      return C::EnumNames(E{});
    } else {
      static_assert(
          requires { EnumNames(E{}); }, "an enum field needs ENGINE_ENUM_NAMES beside its enum");
      return EnumNames(E{});
    }
  }();
  return {names.begin(), names.end()};
}

template <class V>
V ArgOr(const MethodArg& arg) {
  auto* v = std::get_if<V>(&arg);
  return v ? *v : V{};
}

// Describes one record type R: its fields, with the code default being whatever R's default
// constructor leaves. A second field of the same name is misuse: the first stays.
template <class R>
class RecordBuilder : public RangeSetters<RecordBuilder<R>> {
 public:
  explicit RecordBuilder(RecordType& info) : info_(info) {}

  template <class C, class V>
  requires std::is_base_of_v<C, R> RecordBuilder& Field(std::string name, V C::*member) {
    just_.reset();
    if (!ENGINE_CHECK(!info_.FindField(name), "record field '" + name + "' is declared twice"))
      return *this;
    FieldType type = FieldTraits<V>::Type();
    if constexpr (!std::is_void_v<typename EnumOf<V>::type>) {
      type.enumNames = NamesOf<typename EnumOf<V>::type, C>();
    }
    info_.fields.push_back(
        {std::move(name), std::move(type),
         [member](void* r, const FieldValue& v) { Assign(static_cast<R*>(r)->*member, v); },
         [member](const void* r) {
           return FieldTraits<V>::To(static_cast<const R*>(r)->*member);
         }});
    just_ = info_.fields.size() - 1;
    return *this;
  }

  void LimitJustDeclared(const NumberRange& range) { LimitField(info_.fields, just_, range); }

 private:
  RecordType& info_;
  std::optional<size_t> just_;  // the field declared just now
};

}  // namespace detail

// Describes one behaviour type T: its fields (with the code default being whatever the default
// constructor leaves) and its bindable methods. A member may be declared in C, T itself or one of
// its bases. A second field or method of the same name is misuse: the first stays.
template <class T>
class TypeBuilder : public detail::RangeSetters<TypeBuilder<T>> {
 public:
  TypeBuilder(const TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  template <class C, class V>
  requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, V C::*member) {
    just_.reset();
    if (!ENGINE_CHECK(!info_.FindField(name), Twice("field", name))) return *this;
    using Traits = detail::FieldTraits<V>;
    FieldType type = Traits::Type();
    if constexpr (!std::is_void_v<typename detail::EnumOf<V>::type>) {
      type.enumNames = detail::NamesOf<typename detail::EnumOf<V>::type, C>();
    }
    NameReference(type);
    const TypeInfo* holder = &info_;
    const auto index = static_cast<uint32_t>(info_.fields.size());
    info_.fields.push_back({std::move(name), std::move(type),
                            [member, holder, index](Behaviour& b, const FieldValue& v) {
                              V& value = As<C>(b).*member;
                              detail::Assign(value, v);
                              detail::StampHolder(value, b, holder, index);
                            },
                            [member](const Behaviour& b) { return Traits::To(As<C>(b).*member); }});
    just_ = index;
    return *this;
  }

  // One overload per kind of argument a bound method may take, so an overloaded member binds the
  // one that fits.
  template <class C>
  requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string name, void (C::*method)()) {
    return Bind(std::move(name), ArgKind::None,
                [method](Behaviour& b, const MethodArg&) { (As<C>(b).*method)(); });
  }
  template <class C>
  requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string name, void (C::*method)(int)) {
    return Bind(std::move(name), ArgKind::Int, [method](Behaviour& b, const MethodArg& a) {
      (As<C>(b).*method)(detail::ArgOr<int>(a));
    });
  }
  template <class C>
  requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string name, void (C::*method)(float)) {
    return Bind(std::move(name), ArgKind::Float, [method](Behaviour& b, const MethodArg& a) {
      (As<C>(b).*method)(detail::ArgOr<float>(a));
    });
  }
  template <class C>
  requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string name,
                                                       void (C::*method)(const std::string&)) {
    return Bind(std::move(name), ArgKind::String, [method](Behaviour& b, const MethodArg& a) {
      (As<C>(b).*method)(detail::ArgOr<std::string>(a));
    });
  }

  // Takes the fields and methods of the base B from B's own description, and remembers B, so a
  // reference to B (when B is not registered itself) is named by the types built on it.
  template <class B>
  requires std::is_base_of_v<B, T> TypeBuilder& Inherit() {
    info_.bases.emplace_back(typeid(B));
    B::Describe(*this);
    just_.reset();
    return *this;
  }

  void LimitJustDeclared(const NumberRange& range) {
    detail::LimitField(info_.fields, just_, range);
  }

 private:
  template <class C>
  static C& As(Behaviour& b) {
    return static_cast<C&>(static_cast<T&>(b));
  }
  template <class C>
  static const C& As(const Behaviour& b) {
    return static_cast<const C&>(static_cast<const T&>(b));
  }

  TypeBuilder& Bind(std::string name, ArgKind arg,
                    std::function<void(Behaviour&, const MethodArg&)> call) {
    just_.reset();
    if (!ENGINE_CHECK(!info_.FindMethod(name), Twice("method", name))) return *this;
    info_.methods.emplace(std::move(name), MethodInfo{arg, std::move(call)});
    return *this;
  }

  std::string Twice(std::string_view what, std::string_view name) const {
    std::string text(what);
    text.append(" '").append(name).append("' of behaviour type '").append(info_.name);
    return text.append("' is declared twice; the first stays");
  }

  void NameReference(FieldType& type) const;

  const TypeRegistry& registry_;
  TypeInfo& info_;
  std::optional<size_t> just_;  // the field declared just now
};

// Every behaviour type the scene files may place, by name and by C++ type. Built once at start,
// then read only. Registration order does not matter: the names of referenced types are filled in
// as those types arrive.
class TypeRegistry {
 public:
  // Registers T under `name` with its description (ENGINE_DESCRIBE), when it or a base has one;
  // the builder may add more. A second type of the same name is misuse: the first stays.
  template <class T>
  TypeBuilder<T> Add(std::string name) {
    static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours are registered");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->hooks = HooksOf<T>();
    info->frameRun = &FrameHookLoop<T>;
    info->make = [] { return std::unique_ptr<Behaviour>(new T()); };
    if constexpr (std::is_copy_constructible_v<T>) {
      info->clone = [](const Behaviour& b) {
        return std::unique_ptr<Behaviour>(new T(static_cast<const T&>(b)));
      };
    }
    TypeBuilder<T> builder(*this, Store(std::move(info)));
    if constexpr (requires { typename T::Described; }) {
      // A type without a description of its own takes its nearest described base's whole.
      using Described = typename T::Described;
      if constexpr (std::is_same_v<Described, T>) {
        T::Describe(builder);
      } else {
        builder.template Inherit<Described>();
      }
    }
    NameReferences();  // this type may be the one, or a base of the one, others point to
    return builder;
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Of(std::type_index type) const;
  const TypeInfo* Of(const Behaviour& behaviour) const { return Of(typeid(behaviour)); }
  template <class T>
  const TypeInfo* Of() const {
    return Of(typeid(T));
  }

  // How a reference to the C++ type `type` is named in messages: its registered name; for a base
  // that is not registered, the registered types that name it with ENGINE_BASE ("A or B"); empty
  // when the registry knows neither (yet).
  std::string ReferenceName(std::type_index type) const;

 private:
  TypeInfo& Store(std::unique_ptr<TypeInfo> info);
  // Fills in the name of every field's referenced type from what is registered now.
  void NameReferences();

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::vector<std::unique_ptr<TypeInfo>> refused_;  // second registrations of a name, unused
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
void TypeBuilder<T>::NameReference(FieldType& type) const {
  if (type.behaviourClass != typeid(void))
    type.behaviourType = registry_.ReferenceName(type.behaviourClass);
}

}  // namespace engine
