/*
 * Turns a list of named, loosely typed parameters into typed Options for one kind of tween.
 * ReadParams looks each name up in a table whose entries hold the kinds that accept it and a
 * reader that checks the value's type and stores it. Messages pass back up as strings, and an
 * empty one means success. Ranges and required targets are not checked here; those rules are in
 * Problem.
 */
#include "platform/tween/Params.h"

#include <array>
#include <functional>
#include <string_view>

namespace tween {

namespace {

// Which kinds take a parameter.
enum KindMask : unsigned { kMove = 1, kRotate = 2, kScale = 4, kFade = 8, kAll = 15 };

unsigned MaskOf(Kind kind) {
  switch (kind) {
    case Kind::Move:
      return kMove;
    case Kind::Rotate:
      return kRotate;
    case Kind::Scale:
      return kScale;
    case Kind::Fade:
      return kFade;
  }
  return 0;
}

// Each reader returns what is wrong with the value, or an empty string.
using Reader = std::function<std::string(const Value::Variant&, Options&)>;

// Completes the message "must be ..." in Typed, so a type used there needs a line here.
template <class T>
const char* TypeName() {
  if constexpr (std::is_same_v<T, float>) return "a number";
  if constexpr (std::is_same_v<T, bool>) return "true or false";
  if constexpr (std::is_same_v<T, std::string>) return "a name";
  if constexpr (std::is_same_v<T, glm::vec3>) return "a 3-vector";
  if constexpr (std::is_same_v<T, engine::ObjectRef>) return "an object";
}

// Builds a reader that accepts only a value held as exactly T, with no conversion. The store
// function may still refuse the value by returning a message.
template <class T, class Store>
Reader Typed(Store store) {
  return [store](const Value::Variant& value, Options& options) -> std::string {
    const T* v = std::get_if<T>(&value);
    if (!v) return std::string("must be ") + TypeName<T>();
    return store(*v, options);
  };
}

// For numbers that are stored as they come: the wrapper supplies the empty message, so the store
// function returns nothing.
template <class Store>
Reader Number(Store store) {
  return Typed<float>([store](float v, Options& o) {
    store(v, o);
    return std::string();
  });
}

// Sets all three axes, so order counts: "position" (1, 2, 3) then "x" 5 gives x = 5, while the
// reverse order gives x = 1.
Reader Axes() {
  return Typed<glm::vec3>([](glm::vec3 v, Options& o) {
    o.x = v.x;
    o.y = v.y;
    o.z = v.z;
    return std::string();
  });
}

struct Entry {
  std::string_view name;
  unsigned kinds;
  Reader read;
};

// Built on the first call and then kept, so pointers to its entries stay valid.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries{
      {"x", kMove | kRotate | kScale, Number([](float v, Options& o) { o.x = v; })},
      {"y", kMove | kRotate | kScale, Number([](float v, Options& o) { o.y = v; })},
      {"z", kMove | kRotate | kScale, Number([](float v, Options& o) { o.z = v; })},
      {"position", kMove, Axes()},
      {"rotation", kRotate, Axes()},
      {"scale", kScale, Axes()},
      {"alpha", kFade, Number([](float v, Options& o) { o.alpha = v; })},
      {"time", kAll, Number([](float v, Options& o) { o.time = v; })},
      {"speed", kAll, Number([](float v, Options& o) { o.speed = v; })},
      {"delay", kAll, Number([](float v, Options& o) { o.delay = v; })},
      {"islocal", kMove | kRotate, Typed<bool>([](bool v, Options& o) {
         o.local = v;
         return std::string();
       })},
      {"easeType", kAll, Typed<std::string>([](const std::string& v, Options& o) {
         const auto ease = EaseNamed(v);
         // Returns before storing, so an unknown name leaves the ease as it was.
         if (!ease) return "'" + v + "' is not an ease the tween kit knows";
         o.ease = *ease;
         return std::string();
       })},
      {"loopType", kAll, Typed<std::string>([](const std::string& v, Options& o) {
         const auto loop = LoopNamed(v);
         if (!loop) return "'" + v + "' is not a loop type (none, loop, pingPong)";
         o.loop = *loop;
         return std::string();
       })},
      {"oncomplete", kAll, Typed<std::string>([](const std::string& v, Options& o) {
         o.onComplete = v;
         return std::string();
       })},
      {"oncompletetarget", kAll, Typed<engine::ObjectRef>([](engine::ObjectRef v, Options& o) {
         o.onCompleteTarget = v;
         return std::string();
       })},
      {"includechildren", kFade, Typed<bool>([](bool v, Options& o) {
         o.includeChildren = v;
         return std::string();
       })},
  };
  return entries;
}

}  // namespace

// Stops at the first problem, with the parameters before it already written to options. Options
// not named keep the values they came with, and a name given twice takes the later value.
std::string ReadParams(Kind kind, const Params& params, Options& options) {
  for (const Param& param : params) {
    const Entry* found = nullptr;
    for (const Entry& entry : Entries()) {
      if (entry.name == param.name) found = &entry;
    }
    if (!found) return "'" + param.name + "' is not a parameter the tween kit knows";
    // For example, "alpha" on a move gives 8 & 1 = 0 and is refused.
    if (!(found->kinds & MaskOf(kind))) {
      return "'" + param.name + "' is not a parameter of " + std::string(NameOf(kind));
    }
    if (std::string problem = found->read(param.value.Get(), options); !problem.empty()) {
      return "'" + param.name + "': " + problem;
    }
  }
  return {};
}

}  // namespace tween
