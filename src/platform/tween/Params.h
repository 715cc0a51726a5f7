#pragma once

#include <string>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/ObjectRef.h"
#include "platform/tween/Options.h"

namespace tween {

// A value in a table of named tween parameters: a number, a flag, a word, a 3-vector or an object.
class Value {
 public:
  using Variant = std::variant<float, bool, std::string, glm::vec3, engine::ObjectRef>;

  Value(float v) : value_(v) {}                                    // NOLINT: tables convert
  Value(double v) : value_(static_cast<float>(v)) {}               // NOLINT
  Value(int v) : value_(static_cast<float>(v)) {}                  // NOLINT
  Value(bool v) : value_(v) {}                                     // NOLINT
  Value(const char* v) : value_(std::string(v)) {}                 // NOLINT
  Value(std::string v) : value_(std::move(v)) {}                   // NOLINT
  Value(glm::vec3 v) : value_(v) {}                                // NOLINT
  Value(engine::ObjectRef v) : value_(v) {}                        // NOLINT
  Value(engine::SceneObject& v) : value_(engine::ObjectRef(v)) {}  // NOLINT

  const Variant& Get() const { return value_; }

 private:
  Variant value_;
};

struct Param {
  std::string name;
  Value value;
};

// A tween described the way scene code writes it:
//   {{"y", 100080}, {"speed", 55}, {"easeType", "linear"}, {"loopType", "loop"}}
// Names: "x", "y", "z" (numbers), "position" (move-to), "rotation" (rotate-to) and "scale"
// (scale-to) as a 3-vector for all three axes, "alpha" (fade-to), "time", "speed", "delay",
// "islocal" (move-to, rotate-to), "easeType" and "loopType" (names, see Ease.h and Loop.h),
// "oncomplete" (a method name), "oncompletetarget" (an object), "includechildren" (fade-to).
using Params = std::vector<Param>;

// Fills `options` from the table (later entries win). Returns what is wrong, naming the
// parameter, or an empty string: an unknown name, a name the kind does not take, or a value of
// the wrong type.
std::string ReadParams(Kind kind, const Params& params, Options& options);

}  // namespace tween
