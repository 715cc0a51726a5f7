/*
 * Turns the text arguments of script commands into objects and values of the running world, and
 * values back into text that can be compared. FindField goes from a name to an object through
 * FindAny, then to a behaviour and its registered field; Describe writes such a field's value as
 * text, and SameValue decides whether two texts count as equal. Nothing is kept between calls, and
 * the pointers handed back are borrowed, so callers do not free them.
 */
#include "app/ScriptVerbCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/NumberText.h"
#include "app/ScriptRunner.h"
#include "platform/ads_sdk/StandInConfig.h"

namespace app {

namespace {

// The comma-separated parts of `text` ("1,0.5,0" for a vector).
std::vector<std::string> Parts(const std::string& text) {
  std::vector<std::string> parts;
  // Each comma closes a part, so an empty text gives one empty part and "1,,2" gives three. At the
  // last part `comma` is npos, and substr cuts the oversized count down to what is left.
  for (size_t at = 0;;) {
    const size_t comma = text.find(',', at);
    parts.push_back(text.substr(at, comma - at));
    if (comma == std::string::npos) return parts;
    at = comma + 1;
  }
}

// Declared ahead because Describe and Listed call each other for nested values.
std::string Listed(const std::vector<engine::FieldValue>& items, char open, char close);

// The behaviour of the registered type `typeName` on `object`, or nullptr.
engine::Behaviour* BehaviourOf(engine::World& world, engine::SceneObject& object,
                               const std::string& typeName) {
  for (const auto& b : object.Behaviours()) {
    // A behaviour whose type the registry does not know is passed over, so FindField can use the
    // type of the result without a null check. The first match wins when an object carries a type
    // twice.
    const engine::TypeInfo* type = world.Registry().Of(*b);
    if (type && type->name == typeName) return b.get();
  }
  return nullptr;
}

}  // namespace

std::string Anything(const ScriptArgs&) {
  return "";
}

std::string Number(double value) {
  char text[32];
  // Six significant digits: 0.1f widened to double still reads 0.1, and 1234567 becomes
  // 1.23457e+06.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

bool SameValue(const std::string& found, const std::string& expected) {
  const std::vector<std::string> a = Parts(found);
  const std::vector<std::string> b = Parts(expected);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto x = ReadNumber<double>(a[i]);
    const auto y = ReadNumber<double>(b[i]);
    // One part that is no number turns the comparison into an exact match of the whole texts.
    if (!x || !y) return found == expected;
    // The tolerance is 0.0001 for expected values up to 1 in size and grows in proportion above
    // that: for 2000 it is 0.2, so 2000.1 passes and 2000.5 does not.
    if (std::abs(*x - *y) > 1e-4 * std::max(1.0, std::abs(*y))) return false;
  }
  return true;
}

std::string Describe(const engine::FieldValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // The lambda has no return after the last branch, so a new alternative of the variant
        // needs a branch of its own here.
        if constexpr (std::is_same_v<V, std::monostate>) return "none";
        if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
        if constexpr (std::is_same_v<V, int>) return std::to_string(v);
        if constexpr (std::is_same_v<V, float>) return Number(v);
        if constexpr (std::is_same_v<V, std::string>) return v;
        if constexpr (std::is_same_v<V, glm::vec3>)
          return Number(v.x) + "," + Number(v.y) + "," + Number(v.z);
        if constexpr (std::is_same_v<V, engine::ObjectRef>) return v ? v.Get()->Name() : "null";
        if constexpr (std::is_same_v<V, engine::BehaviourHandle>)
          return v ? v.Get()->Object().Name() : "null";
        if constexpr (std::is_same_v<V, engine::CallBinding>) return v.type + "." + v.method;
        if constexpr (std::is_same_v<V, engine::RecordValue>) return Listed(v.fields, '{', '}');
        if constexpr (std::is_same_v<V, engine::FieldValue::Array>) return Listed(v, '[', ']');
      },
      value.value);
}

namespace {

std::string Listed(const std::vector<engine::FieldValue>& items, char open, char close) {
  std::string out(1, open);
  for (const auto& item : items) {
    if (out.size() > 1) out += ',';
    out += Describe(item);
  }
  return out + close;
}

}  // namespace

engine::World& WorldOf(ScriptRunner& runner) {
  return runner.Session().World();
}

engine::SceneObject* FindAny(engine::World& world, const std::string& name) {
  engine::SceneObject* inactive = nullptr;
  const size_t slash = name.find('/');
  for (engine::SceneObject* o : world.Objects()) {
    engine::SceneObject* match = nullptr;
    if (slash == std::string::npos) {
      match = o->Name() == name ? o : nullptr;
    } else if (!o->Parent() && o->Name() == name.substr(0, slash)) {
      // Only roots are tried for a path: with "Canvas/Panel/Ok" the root must be named Canvas, and
      // FindChild gets "Panel/Ok".
      match = o->FindChild(name.substr(slash + 1));
    }
    if (!match) continue;
    if (match->ActiveInHierarchy()) return match;
    // The first inactive match is held back, since an active one may still follow.
    if (!inactive) inactive = match;
  }
  return inactive;
}

std::string BannerPlaceWhyNot(const std::string& word) {
  // `ads tap` and `expect banner` dereference PlaceFromWord when they run, which relies on this
  // check having passed.
  return ads_sdk::PlaceFromWord(word)
             ? ""
             : "'" + word + "' is not a banner place (top, bottom-left, ...)";
}

std::optional<FieldTarget> FindField(ScriptRunner& r, const ScriptCommand& c) {
  const auto& a = c.args;
  engine::World& world = WorldOf(r);
  const size_t dot = a[1].find('.');
  const std::string typeName = a[1].substr(0, dot);
  // Without a dot, npos + 1 wraps to 0 and both names become the whole text, so the command's own
  // check has to require the dot.
  const std::string fieldName = a[1].substr(dot + 1);
  engine::SceneObject* object = FindAny(world, a[0]);
  if (!object) {
    r.Fail(c, "there is no object named '" + a[0] + "'");
    return std::nullopt;
  }
  engine::Behaviour* behaviour = BehaviourOf(world, *object, typeName);
  if (!behaviour) {
    r.Fail(c, "'" + a[0] + "' has no " + typeName);
    return std::nullopt;
  }
  const engine::FieldInfo* field = world.Registry().Of(*behaviour)->FindField(fieldName);
  if (!field) {
    r.Fail(c, typeName + " has no field '" + fieldName + "'");
    return std::nullopt;
  }
  return FieldTarget{behaviour, field};
}

}  // namespace app
