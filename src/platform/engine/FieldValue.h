#pragma once

#include <string>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/ObjectRef.h"

namespace engine {

// The argument of a bound method: none, or one int, float or string.
using MethodArg = std::variant<std::monostate, int, float, std::string>;

// A designer's hook-up of an event (a button press, say) to a bound method of one behaviour
// type on a target object, with the argument given in the scene.
struct CallBinding {
  ObjectRef target;
  std::string type;
  std::string method;
  MethodArg arg;
};

struct FieldValue;

// A described record's values, one per field of its description, in that order. An empty value
// (the scene left the field out) leaves that field as it was.
struct RecordValue {
  std::vector<FieldValue> fields;
};

// A behaviour field's value as the scene loader and the script runner see it. Enums travel as
// their integer value; object and template references as ObjectRef.
struct FieldValue {
  using Array = std::vector<FieldValue>;
  std::variant<std::monostate, bool, int, float, std::string, glm::vec3, ObjectRef, BehaviourHandle,
               CallBinding, RecordValue, Array>
      value;
};

}  // namespace engine
