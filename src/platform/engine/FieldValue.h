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

// A behaviour field's value as the scene loader and the script runner see it. Enums travel as
// their integer value; object and template references as ObjectRef.
struct FieldValue {
  using Array = std::vector<FieldValue>;
  std::variant<std::monostate, bool, int, float, std::string, glm::vec3, ObjectRef, BehaviourHandle,
               CallBinding, Array>
      value;
};

}  // namespace engine
