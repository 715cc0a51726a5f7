#pragma once

// How a behaviour tells the registry its fields and bindable methods: inside its own class, one
// line each, the name written once. The description is a template run only where the type is
// registered (see TypeRegistry.h and RegisteredTypes.h), so a header that describes itself needs
// nothing more than this file.
//
//   class Spinner : public engine::Behaviour {
//    public:
//     float speed = 90.0f;
//     Ref<graphics::MeshRenderer> wheel;  // the scene names it
//     void Stop();
//
//     ENGINE_DESCRIBE(Spinner) {
//       ENGINE_FIELD(speed);
//       ENGINE_FIELD(wheel);
//       ENGINE_METHOD(Stop);
//     }
//   };
//
// Put the description in the public part of the class. A type built on a described base starts
// its own with ENGINE_BASE(Base); one with nothing to add needs no description, the base's serves.
// The code default of a field is what the default constructor leaves in it.
//
// Where the game takes fewer numbers than the field's type holds, the field's line says which, and
// the scene loader refuses the others: Positive() (above 0), NotNegative(), Above(low),
// Within(low, high), InWorld() (a position or offset, each number within kWorldExtent). For
// [x, y, z] the range holds for each number, for an array for each element.
//
//     ENGINE_FIELD(timeSpawn).Positive();
//
// A plain struct that a behaviour holds by value (a record) describes its fields the same way,
// fields only; the scene gives it as a JSON object, and a field it leaves out keeps its default.
//
//   struct Grip {
//     ObjectRef hand;
//     float weight = 1.0f;
//     ENGINE_DESCRIBE(Grip) {
//       ENGINE_FIELD(hand);
//       ENGINE_FIELD(weight);
//     }
//   };

#include <array>
#include <string_view>

namespace engine {

// Every position a scene gives lies this close to the origin along each axis, in metres: far
// beyond any level, and near enough that a float still holds millimetres there.
inline constexpr float kWorldExtent = 10000.0f;

}  // namespace engine

#define ENGINE_DESCRIBE(Type) \
  using Described = Type;     \
  static void Describe(auto& engineDescription_)

// A field or method under the member's own name.
#define ENGINE_FIELD(member) ENGINE_FIELD_AS(#member, member)
#define ENGINE_METHOD(method) ENGINE_METHOD_AS(#method, method)

// Where the scene's name differs from the member's (an overload, a private member with a suffix).
#define ENGINE_FIELD_AS(name, member) \
  engineDescription_.template Field<Described>(name, &Described::member)
#define ENGINE_METHOD_AS(name, method) \
  engineDescription_.template Method<Described>(name, &Described::method)

// The fields and methods of a described base class, first.
#define ENGINE_BASE(Base) engineDescription_.template Inherit<Base>()

// The names of an enum's values 0, 1, ..., declared once beside the enum (in its namespace, or in
// its class for a nested enum); every field of that enum type takes them. A scene file may give a
// value by name or by number.
//
//   enum class Axis { X, Y, Z };
//   ENGINE_ENUM_NAMES(Axis, "X", "Y", "Z");
#define ENGINE_ENUM_NAMES(Enum, ...)                       \
  [[maybe_unused]] static constexpr auto EnumNames(Enum) { \
    return std::to_array<std::string_view>({__VA_ARGS__}); \
  }                                                        \
  static_assert(true)
