#include "app/ScriptVerbs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

#include "app/NumberText.h"
#include "app/PadButtons.h"
#include "app/ScriptRunner.h"
#include "core/SessionStateFields.h"
#include "platform/ads_sdk/StandInConfig.h"
#include "platform/data/PlainValue.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

namespace app {

namespace {

constexpr size_t kAny = SIZE_MAX;

// --- Reading arguments, shared by the checks and the runs -------------------------------------

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

bool UpDown(const std::string& word) {
  return word == "down" || word == "up";
}

// A method argument: a whole number, else a number, else text. nullopt for a number that does
// not fit a float.
std::optional<engine::MethodArg> MethodArgFrom(const std::string& text) {
  if (const auto whole = ReadNumber<int>(text)) return engine::MethodArg(*whole);
  if (ReadNumber<double>(text)) {
    const auto number = ReadFloat(text);
    if (!number) return std::nullopt;
    return engine::MethodArg(*number);
  }
  return engine::MethodArg(text);
}

// The comma-separated parts of `text` ("1,0.5,0" for a vector).
std::vector<std::string> Parts(const std::string& text) {
  std::vector<std::string> parts;
  for (size_t at = 0;;) {
    const size_t comma = text.find(',', at);
    parts.push_back(text.substr(at, comma - at));
    if (comma == std::string::npos) return parts;
    at = comma + 1;
  }
}

// Numbers, and each number of a vector, compare with a small tolerance (they went through
// float); anything else as text.
bool SameValue(const std::string& found, const std::string& expected) {
  const std::vector<std::string> a = Parts(found);
  const std::vector<std::string> b = Parts(expected);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto x = ReadNumber<double>(a[i]);
    const auto y = ReadNumber<double>(b[i]);
    if (!x || !y) return found == expected;
    if (std::abs(*x - *y) > 1e-4 * std::max(1.0, std::abs(*y))) return false;
  }
  return true;
}

std::string Describe(const engine::FieldValue& value);

std::string Listed(const std::vector<engine::FieldValue>& items, char open, char close) {
  std::string out(1, open);
  for (const auto& item : items) {
    if (out.size() > 1) out += ',';
    out += Describe(item);
  }
  return out + close;
}

std::string Describe(const engine::FieldValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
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

// By name (or "root/child" path), active or not; an active one is preferred.
engine::SceneObject* FindAny(engine::World& world, const std::string& name) {
  engine::SceneObject* inactive = nullptr;
  const size_t slash = name.find('/');
  for (engine::SceneObject* o : world.Objects()) {
    engine::SceneObject* match = nullptr;
    if (slash == std::string::npos) {
      match = o->Name() == name ? o : nullptr;
    } else if (!o->Parent() && o->Name() == name.substr(0, slash)) {
      match = o->FindChild(name.substr(slash + 1));
    }
    if (!match) continue;
    if (match->ActiveInHierarchy()) return match;
    if (!inactive) inactive = match;
  }
  return inactive;
}

device::Reachability ReachabilityFrom(const std::string& word) {
  if (word == "off") return device::Reachability::NotReachable;
  if (word == "carrier") return device::Reachability::ReachableViaCarrierDataNetwork;
  return device::Reachability::ReachableViaLocalAreaNetwork;
}

engine::World& WorldOf(ScriptRunner& runner) {
  return runner.Session().World();
}

// The behaviour of the registered type `typeName` on `object`, or nullptr.
engine::Behaviour* BehaviourOf(engine::World& world, engine::SceneObject& object,
                               const std::string& typeName) {
  for (const auto& b : object.Behaviours()) {
    const engine::TypeInfo* type = world.Registry().Of(*b);
    if (type && type->name == typeName) return b.get();
  }
  return nullptr;
}

// The value `text` gives a plain field: as the scene files write it (true, 2.5, [0, 1, 0]), and
// text and enum names as they stand, without quotes.
std::optional<engine::FieldValue> PlainFrom(const engine::FieldType& type,
                                            const std::string& text) {
  if (type.kind == engine::FieldKind::String || type.kind == engine::FieldKind::Enum) {
    if (auto value = data::ReadPlain(type, type.kind, nlohmann::json(text))) return value;
  }
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return data::ReadPlain(type, type.kind, parsed);
}

// Why a number in `text` (a number or a list of them) does not fit a field of `kind`, which would
// store it wrapped or infinite; "" when each fits, or `text` is no such value.
std::string OutOfRange(engine::FieldKind kind, const std::string& text) {
  const bool whole = kind == engine::FieldKind::Int || kind == engine::FieldKind::Enum;
  if (!whole && kind != engine::FieldKind::Float && kind != engine::FieldKind::Vec3) return "";
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return "";
  const auto fits = [whole](const nlohmann::json& v) {
    if (!v.is_number()) return true;
    const double number = v.get<double>();
    if (whole)
      return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    return std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max());
  };
  const bool inRange = parsed.is_array() ? std::ranges::all_of(parsed, fits) : fits(parsed);
  if (inRange) return "";
  if (whole) {
    return "an integer from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
           std::to_string(std::numeric_limits<int>::max());
  }
  return kind == engine::FieldKind::Vec3 ? "[x, y, z] of numbers that fit a float"
                                         : "a number that fits a float";
}

// --- Checks ------------------------------------------------------------------------------------

std::string Anything(const ScriptArgs&) {
  return "";
}

std::string SecondsArg(const std::string& text, std::string_view what) {
  if (ReadSeconds(text)) return "";
  return std::string(what) + " takes a number of seconds from 0 to " +
         std::to_string(static_cast<long long>(kLongestSeconds)) + ", not '" + text + "'";
}

std::string CheckWait(const ScriptArgs& a) {
  return SecondsArg(a[0], "wait");
}

std::string CheckFrames(const ScriptArgs& a) {
  const auto frames = ReadNumber<int>(a[0]);
  return frames && *frames >= 0 ? "" : "frames takes a whole number of frames, 0 or more";
}

std::string CheckCall(const ScriptArgs& a) {
  if (a.size() < 3 || MethodArgFrom(a[2])) return "";
  return "call takes an argument that is a whole number, a number that fits a float, or text";
}

std::string CheckSend(const ScriptArgs& a) {
  return a.size() < 3 || ReadNumber<int>(a[2])
             ? ""
             : "send takes an object, a message and an optional integer";
}

std::string CheckKey(const ScriptArgs& a) {
  if (!UpDown(a[1])) return "key takes a key name and down or up";
  return input::Input::IsKnownKey(a[0]) ? "" : "'" + a[0] + "' is not a key name";
}

std::string CheckPressKey(const ScriptArgs& a) {
  return input::Input::IsKnownKey(a[0]) ? "" : "'" + a[0] + "' is not a key name";
}

std::string CheckPad(const ScriptArgs& a) {
  return IsPadButton(a[0]) ? ""
                           : "'" + a[0] +
                                 "' is not a controller button (A, B, X, Y, Back, Start, "
                                 "LeftStick, RightStick, LeftShoulder, RightShoulder, Up, Down, "
                                 "Left, Right)";
}

std::string CheckStick(const ScriptArgs& a) {
  return ReadFloat(a[0]) && ReadFloat(a[1]) ? "" : "pad stick takes two numbers, X and Y";
}

std::string CheckButton(const ScriptArgs& a) {
  return UpDown(a[1]) ? "" : "a button is held down or let up";
}

std::string CheckAxis(const ScriptArgs& a) {
  return ReadFloat(a[1]) ? "" : "an axis takes a number that fits a float, not '" + a[1] + "'";
}

std::string CheckAutoplay(const ScriptArgs& a) {
  return a[0] == "on" || a[0] == "still" || a[0] == "off" ? "" : "autoplay takes on, still or off";
}

std::string CheckOnline(const ScriptArgs& a) {
  return a[0] == "off" || a[0] == "carrier" || a[0] == "lan" ? ""
                                                             : "online takes off, carrier or lan";
}

std::string CheckSetSetting(const ScriptArgs& a) {
  return ReadNumber<int>(a[1]) ? "" : "a setting takes an integer";
}

std::string CheckBannerPlace(const ScriptArgs& a) {
  return ads_sdk::PlaceFromWord(a[0])
             ? ""
             : "'" + a[0] + "' is not a banner place (top, bottom-left, ...)";
}

std::string CheckClock(const ScriptArgs& a) {
  const auto seconds = ReadNumber<int>(a[0]);
  return seconds && *seconds >= 0 ? "" : "ads clock takes a whole number of seconds, 0 or more";
}

std::string CheckTimescale(const ScriptArgs& a) {
  return ReadFloat(a[0]) ? "" : "expect timescale takes a number that fits a float";
}

std::string CheckField(const ScriptArgs& a) {
  return a[1].find('.') != std::string::npos ? "" : "expect field takes OBJECT TYPE.FIELD VALUE";
}

std::string CheckNear(const ScriptArgs& a) {
  const auto distance = ReadFloat(a[4]);
  if (ReadFloat(a[1]) && ReadFloat(a[2]) && ReadFloat(a[3]) && distance && *distance >= 0.0f)
    return "";
  return "expect near takes an object and four numbers that fit a float: X Y Z DISTANCE, the "
         "distance 0 or more";
}

std::string CheckWithin(const ScriptArgs& a) {
  const auto distance = ReadFloat(a[2]);
  if (distance && *distance >= 0.0f) return "";
  return "expect within takes an object, a tag and a distance that fits a float, 0 or more";
}

std::string CheckSetField(const ScriptArgs& a) {
  return a[1].find('.') != std::string::npos ? "" : "set field takes OBJECT TYPE.FIELD VALUE";
}

std::string CheckPlace(const ScriptArgs& a) {
  if (a.size() == 2) return "";
  if (a.size() == 4 && ReadFloat(a[1]) && ReadFloat(a[2]) && ReadFloat(a[3])) return "";
  return "place takes an object and another to put it on, or three numbers that fit a float";
}

std::string CheckBanner(const ScriptArgs& a) {
  if (const std::string why = CheckBannerPlace(a); !why.empty()) return why;
  return a[1] == "visible" || a[1] == "hidden" || a[1] == "none"
             ? ""
             : "a banner is visible, hidden or none";
}

// The ads stand-in's settings (ads_sdk::ApplySetting) named by the words after "ads".
ScriptArgs SettingWords(std::string_view named, const ScriptArgs& args) {
  ScriptArgs words;
  for (size_t at = 0; at < named.size();) {
    const size_t space = std::min(named.find(' ', at), named.size());
    words.emplace_back(named.substr(at, space - at));
    at = space + 1;
  }
  words.insert(words.end(), args.begin(), args.end());
  return words;
}

template <const char* kWords>
std::string CheckAdsSetting(const ScriptArgs& a) {
  ads_sdk::StandInConfig scratch;
  return ads_sdk::ApplySetting(SettingWords(kWords, a), scratch);
}

// --- Runs --------------------------------------------------------------------------------------

bool RunWait(ScriptRunner& r, const ScriptCommand& c) {
  return r.RunSeconds(*ReadSeconds(c.args[0]));
}
bool RunFrames(ScriptRunner& r, const ScriptCommand& c) {
  return r.RunFrames(*ReadNumber<int>(c.args[0]));
}

bool RunTap(ScriptRunner& r, const ScriptCommand& c) {
  const std::string missed = r.Press(c.args[0]);
  return missed.empty() ? true : r.Fail(c, missed);
}

// What a method bound as `kind` takes, for a refusal.
std::string_view ArgWanted(engine::ArgKind kind) {
  switch (kind) {
    case engine::ArgKind::None:
      return "no argument";
    case engine::ArgKind::Int:
      return "an integer";
    case engine::ArgKind::Float:
      return "a number";
    case engine::ArgKind::String:
      return "text";
  }
  return "";
}

// Whether a method bound as `kind` takes `arg` as the engine passes it on: an integer goes to a
// number too, and a method that takes none takes nothing (the engine would drop it unseen).
bool Takes(engine::ArgKind kind, const engine::MethodArg& arg) {
  switch (kind) {
    case engine::ArgKind::None:
      return std::holds_alternative<std::monostate>(arg);
    case engine::ArgKind::Int:
      return std::holds_alternative<int>(arg);
    case engine::ArgKind::Float:
      return std::holds_alternative<int>(arg) || std::holds_alternative<float>(arg);
    case engine::ArgKind::String:
      return std::holds_alternative<std::string>(arg);
  }
  return false;
}

// Why the behaviours of `object` bound as METHOD (the command's second argument) cannot take
// `arg`, the command's third when it has one: `unbound` when none has the method, else the first
// that cannot take it; "" when each can.
std::string WhyNotTaken(engine::World& world, engine::SceneObject& object, const ScriptCommand& c,
                        const engine::MethodArg& arg, const std::string& unbound) {
  const std::string& method = c.args[1];
  bool bound = false;
  for (const auto& b : object.Behaviours()) {
    const engine::TypeInfo* type = world.Registry().Of(*b);
    const engine::MethodInfo* info = type ? type->FindMethod(method) : nullptr;
    if (!info) continue;
    bound = true;
    if (Takes(info->arg, arg)) continue;
    const std::string given = c.args.size() > 2 ? "not '" + c.args[2] + "'" : "and none was given";
    return type->name + "." + method + " takes " + std::string(ArgWanted(info->arg)) + ", " + given;
  }
  return bound ? "" : unbound;
}

bool RunCall(ScriptRunner& r, const ScriptCommand& c) {
  const auto& a = c.args;
  engine::World& world = WorldOf(r);
  engine::SceneObject* target = FindAny(world, a[0]);
  if (!target) return r.Fail(c, "there is no object named '" + a[0] + "'");
  const engine::MethodArg arg = a.size() > 2 ? *MethodArgFrom(a[2]) : engine::MethodArg{};
  const std::string unbound = "no behaviour of '" + a[0] + "' has a method '" + a[1] + "'";
  if (const std::string why = WhyNotTaken(world, *target, c, arg, unbound); !why.empty())
    return r.Fail(c, why);
  world.CallOnAll(*target, a[1], arg);
  return true;
}

// A message reaches only an active object, so one sent to an inactive object is refused as well.
bool RunSend(ScriptRunner& r, const ScriptCommand& c) {
  const auto& a = c.args;
  engine::World& world = WorldOf(r);
  engine::SceneObject* target = FindAny(world, a[0]);
  if (!target) return r.Fail(c, "there is no object named '" + a[0] + "'");
  if (!target->ActiveInHierarchy())
    return r.Fail(c, "'" + a[0] + "' is inactive, so nothing receives '" + a[1] + "'");
  const engine::MethodArg arg =
      a.size() > 2 ? engine::MethodArg(*ReadNumber<int>(a[2])) : engine::MethodArg{};
  const std::string unbound = "no behaviour of '" + a[0] + "' receives '" + a[1] + "'";
  if (const std::string why = WhyNotTaken(world, *target, c, arg, unbound); !why.empty())
    return r.Fail(c, why);
  world.SendMessage(*target, a[1], arg);
  return true;
}

bool RunDestroy(ScriptRunner& r, const ScriptCommand& c) {
  engine::World& world = WorldOf(r);
  engine::SceneObject* target = FindAny(world, c.args[0]);
  if (!target) return r.Fail(c, "there is no object named '" + c.args[0] + "'");
  world.Destroy(*target);
  return true;
}

bool RunPlace(ScriptRunner& r, const ScriptCommand& c) {
  const auto& a = c.args;
  engine::World& world = WorldOf(r);
  engine::SceneObject* object = FindAny(world, a[0]);
  if (!object) return r.Fail(c, "there is no object named '" + a[0] + "'");
  glm::vec3 to(0.0f);
  if (a.size() == 4) {
    to = {*ReadFloat(a[1]), *ReadFloat(a[2]), *ReadFloat(a[3])};
  } else if (engine::SceneObject* onto = FindAny(world, a[1])) {
    to = onto->GetTransform().Position();
  } else {
    return r.Fail(c, "there is no object named '" + a[1] + "'");
  }
  object->GetTransform().SetPosition(to);
  return true;
}

bool RunLoad(ScriptRunner& r, const ScriptCommand& c) {
  engine::World& world = WorldOf(r);
  if (world.BuildIndexOf(c.args[0]) < 0)
    return r.Fail(c, "there is no scene '" + c.args[0] + "' in the build list");
  world.LoadSceneNow(c.args[0]);
  return true;
}

Autoplay::Style AutoplayStyleFrom(const std::string& word) {
  if (word == "on") return Autoplay::Style::Play;
  if (word == "still") return Autoplay::Style::StandStill;
  return Autoplay::Style::Off;
}

bool RunAutoplay(ScriptRunner& r, const ScriptCommand& c) {
  r.Session().GetAutoplay().SetStyle(AutoplayStyleFrom(c.args[0]));
  return true;
}

bool RunKey(ScriptRunner& r, const ScriptCommand& c) {
  const bool down = c.args[1] == "down";
  if (!r.Session().BackKeyToAd(c.args[0], down)) r.Session().GetInput().SetKey(c.args[0], down);
  return true;
}

// Down for one frame, as a quick press is, then up; the release is handled before the next line.
bool PressAndLetGo(ScriptRunner& r, const ScriptCommand& c,
                   const std::function<std::string(const std::string&, bool)>& hand) {
  if (const std::string missed = hand(c.args[0], true); !missed.empty()) return r.Fail(c, missed);
  if (!r.RunFrames(1)) return false;
  const std::string missed = hand(c.args[0], false);
  return missed.empty() ? true : r.Fail(c, missed);
}

bool RunPress(ScriptRunner& r, const ScriptCommand& c) {
  return PressAndLetGo(r, c, r.PlayerHands().key);
}

bool RunPad(ScriptRunner& r, const ScriptCommand& c) {
  return PressAndLetGo(r, c, r.PlayerHands().pad);
}

bool RunStick(ScriptRunner& r, const ScriptCommand& c) {
  const std::string missed = r.PlayerHands().stick({*ReadFloat(c.args[0]), *ReadFloat(c.args[1])});
  return missed.empty() ? true : r.Fail(c, missed);
}

bool RunButton(ScriptRunner& r, const ScriptCommand& c) {
  r.Session().GetJoystick().SetButton(c.args[0], c.args[1] == "down");
  return true;
}

bool RunAxis(ScriptRunner& r, const ScriptCommand& c) {
  r.Session().GetJoystick().SetAxis(c.args[0], *ReadFloat(c.args[1]));
  return true;
}

bool RunEngineButton(ScriptRunner& r, const ScriptCommand& c) {
  r.Session().GetInput().SetButton(c.args[0], c.args[1] == "down");
  return true;
}

bool RunEngineAxis(ScriptRunner& r, const ScriptCommand& c) {
  r.Session().GetInput().SetAxis(c.args[0], *ReadFloat(c.args[1]));
  return true;
}

bool RunOnline(ScriptRunner& r, const ScriptCommand& c) {
  r.Session().GetDevice().SetReachability(ReachabilityFrom(c.args[0]));
  return true;
}

bool RunSetSetting(ScriptRunner& r, const ScriptCommand& c) {
  r.Session().Settings().SetInt(c.args[0], *ReadNumber<int>(c.args[1]));
  return true;
}

bool RunSetState(ScriptRunner& r, const ScriptCommand& c) {
  std::string error;
  return game::WriteStateField(c.args[0], c.args[1], error) ? true : r.Fail(c, error);
}

// The behaviour and field named by OBJECT TYPE.FIELD (the first two arguments); fails the command
// naming what is missing.
struct FieldTarget {
  engine::Behaviour* behaviour = nullptr;
  const engine::FieldInfo* field = nullptr;
};

std::optional<FieldTarget> FindField(ScriptRunner& r, const ScriptCommand& c) {
  const auto& a = c.args;
  engine::World& world = WorldOf(r);
  const size_t dot = a[1].find('.');
  const std::string typeName = a[1].substr(0, dot);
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

bool RunSetField(ScriptRunner& r, const ScriptCommand& c) {
  const auto target = FindField(r, c);
  if (!target) return false;
  const auto& a = c.args;
  engine::Behaviour* behaviour = target->behaviour;
  const engine::FieldInfo* field = target->field;
  if (!engine::IsPlain(field->type.kind))
    return r.Fail(c, a[1] + " is not a plain value (true or false, a number, text, an enum)");
  if (const std::string range = OutOfRange(field->type.kind, a[2]); !range.empty())
    return r.Fail(c, a[1] + " takes " + range + ", not '" + a[2] + "'");
  const auto value = PlainFrom(field->type, a[2]);
  if (!value) {
    return r.Fail(c, a[1] + " takes " + data::PlainShape(field->type, field->type.kind) +
                         ", not '" + a[2] + "'");
  }
  field->set(*behaviour, *value);
  return true;
}

bool RunDump(ScriptRunner& r, const ScriptCommand&) {
  engine::World& world = WorldOf(r);
  for (engine::SceneObject* o : world.Objects()) {
    int depth = 0;
    for (const engine::SceneObject* p = o->Parent(); p; p = p->Parent()) ++depth;
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += o->Name() + (o->ActiveInHierarchy() ? " [active]" : " [inactive]");
    for (const auto& b : o->Behaviours()) {
      const engine::TypeInfo* type = world.Registry().Of(*b);
      line += " " + (type ? type->name : std::string("?")) + (b->Enabled() ? "" : "(disabled)");
    }
    r.Session().Note("dump", line);
  }
  return true;
}

bool RunAdsClose(ScriptRunner& r, const ScriptCommand& c) {
  r.Session().Note("tap", "close the ad on screen");
  return r.Session().Ads().CloseOnScreen() ? true
                                           : r.Fail(c, "no full-screen ad is on screen to close");
}

bool RunAdsTap(ScriptRunner& r, const ScriptCommand& c) {
  r.Session().Note("tap", "banner at " + c.args[0]);
  return r.Session().Ads().TapBanner(*ads_sdk::PlaceFromWord(c.args[0]))
             ? true
             : r.Fail(c, "no banner is visible at " + c.args[0]);
}

bool RunAdsClock(ScriptRunner& r, const ScriptCommand& c) {
  r.Session().UtcClock().Advance(std::chrono::seconds(*ReadNumber<int>(c.args[0])));
  r.Session().Note("clock", "the device's clock moves " + c.args[0] + " s forward");
  return true;
}

template <const char* kWords>
bool RunAdsSetting(ScriptRunner& r, const ScriptCommand& c) {
  ads_sdk::ApplySetting(SettingWords(kWords, c.args), r.Session().Ads().Config());
  return true;
}

bool ExpectScene(ScriptRunner& r, const ScriptCommand& c) {
  const std::string& found = WorldOf(r).ActiveScene().name;
  return found == c.args[0] ? true : r.Fail(c, "expected scene " + c.args[0] + ", found " + found);
}

bool ExpectActiveAs(ScriptRunner& r, const ScriptCommand& c, bool wanted) {
  engine::SceneObject* object = FindAny(WorldOf(r), c.args[0]);
  if (!object) return r.Fail(c, "there is no object named '" + c.args[0] + "'");
  const bool active = object->ActiveInHierarchy();
  if (active == wanted) return true;
  auto word = [](bool a) { return a ? std::string("active") : std::string("inactive"); };
  return r.Fail(c, "expected '" + c.args[0] + "' " + word(wanted) + ", found it " + word(active));
}

bool ExpectActive(ScriptRunner& r, const ScriptCommand& c) {
  return ExpectActiveAs(r, c, true);
}
bool ExpectInactive(ScriptRunner& r, const ScriptCommand& c) {
  return ExpectActiveAs(r, c, false);
}

bool ExpectFocus(ScriptRunner& r, const ScriptCommand& c) {
  const ui::Button* focused = r.Session().Navigation().Focused();
  const std::string found = focused ? "'" + focused->Object().Name() + "'" : "none";
  if (c.args[0] == "none") {
    return focused ? r.Fail(c, "expected no focus, found it on " + found) : true;
  }
  const engine::SceneObject* object = FindAny(WorldOf(r), c.args[0]);
  if (!object) return r.Fail(c, "there is no object named '" + c.args[0] + "'");
  if (focused && &focused->Object() == object) return true;
  return r.Fail(c, "expected the focus on '" + c.args[0] + "', found " + found);
}

bool ExpectGone(ScriptRunner& r, const ScriptCommand& c) {
  if (!FindAny(WorldOf(r), c.args[0])) return true;
  return r.Fail(c, "expected '" + c.args[0] + "' gone, found it still there");
}

bool ExpectNear(ScriptRunner& r, const ScriptCommand& c) {
  const auto& a = c.args;
  const engine::SceneObject* object = FindAny(WorldOf(r), a[0]);
  if (!object) return r.Fail(c, "there is no object named '" + a[0] + "'");
  const glm::vec3 wanted{*ReadFloat(a[1]), *ReadFloat(a[2]), *ReadFloat(a[3])};
  const glm::vec3 found = object->GetTransform().Position();
  if (glm::distance(found, wanted) <= *ReadFloat(a[4])) return true;
  return r.Fail(c, "expected '" + a[0] + "' within " + a[4] + " of " + a[1] + " " + a[2] + " " +
                       a[3] + ", found it at " + std::to_string(found.x) + " " +
                       std::to_string(found.y) + " " + std::to_string(found.z));
}

bool ExpectWithin(ScriptRunner& r, const ScriptCommand& c) {
  const auto& a = c.args;
  engine::World& world = WorldOf(r);
  const engine::SceneObject* object = FindAny(world, a[0]);
  if (!object) return r.Fail(c, "there is no object named '" + a[0] + "'");
  const glm::vec3 from = object->GetTransform().Position();
  float nearest = -1.0f;
  for (const engine::SceneObject* tagged : world.FindAllWithTag(a[1])) {
    if (tagged == object) continue;
    const float d = glm::distance(from, tagged->GetTransform().Position());
    if (nearest < 0.0f || d < nearest) nearest = d;
  }
  if (nearest >= 0.0f && nearest <= *ReadFloat(a[2])) return true;
  return r.Fail(
      c, "expected an active object tagged '" + a[1] + "' within " + a[2] + " of '" + a[0] +
             "', found " +
             (nearest < 0.0f ? std::string("none") : "the nearest at " + std::to_string(nearest)));
}

bool ExpectSetting(ScriptRunner& r, const ScriptCommand& c) {
  const auto& a = c.args;
  const std::string found = std::to_string(r.Session().Settings().GetInt(a[0]));
  return SameValue(found, a[1])
             ? true
             : r.Fail(c, "expected setting " + a[0] + " = " + a[1] + ", found " + found);
}

bool ExpectState(ScriptRunner& r, const ScriptCommand& c) {
  const auto& a = c.args;
  const auto found = game::ReadStateField(a[0]);
  if (!found) return r.Fail(c, "the session state has no field '" + a[0] + "'");
  return SameValue(*found, a[1])
             ? true
             : r.Fail(c, "expected state " + a[0] + " = " + a[1] + ", found " + *found);
}

bool ExpectTimescale(ScriptRunner& r, const ScriptCommand& c) {
  const std::string found = Number(WorldOf(r).Time().timeScale);
  return SameValue(found, c.args[0])
             ? true
             : r.Fail(c, "expected time scale " + c.args[0] + ", found " + found);
}

bool ExpectField(ScriptRunner& r, const ScriptCommand& c) {
  const auto target = FindField(r, c);
  if (!target) return false;
  const auto& a = c.args;
  const std::string found = Describe(target->field->get(*target->behaviour));
  if (SameValue(found, a[2])) return true;
  return r.Fail(c, "expected " + a[1] + " of '" + a[0] + "' = " + a[2] + ", found " + found);
}

bool ExpectLog(ScriptRunner& r, const ScriptCommand& c) {
  const LogWatch& log = r.WatchedLog();
  const bool seen = log.Seen();
  const std::string found = log.Describe();
  r.CheckedLog(c);
  if (seen) return true;
  return r.Fail(c,
                "expected the log line \"" + c.args[0] + "\" since the last check, found " + found);
}

bool ExpectSound(ScriptRunner& r, const ScriptCommand& c) {
  const auto since = r.SoundsSinceLastCheck();
  if (since.contains(c.args[0])) return true;
  std::string found;
  for (const auto& [clip, count] : since) {
    found += (found.empty() ? "" : ", ") + clip + " x" + std::to_string(count);
  }
  return r.Fail(c, "expected the sound " + c.args[0] + " since the last check, found " +
                       (found.empty() ? "none" : found));
}

bool ExpectAd(ScriptRunner& r, const ScriptCommand& c) {
  const auto shown = r.Session().Ads().OnScreen();
  const std::string found = !shown                    ? "none"
                            : shown->network == "ads" ? ads_sdk::FormatWord(shown->format)
                                                      : shown->network;
  return found == c.args[0]
             ? true
             : r.Fail(c, "expected the ad on screen to be " + c.args[0] + ", found " + found);
}

bool ExpectBanner(ScriptRunner& r, const ScriptCommand& c) {
  const ads_sdk::BannerPlace place = *ads_sdk::PlaceFromWord(c.args[0]);
  std::string found = "none";
  for (const auto& banner : r.Session().Ads().Banners()) {
    if (banner.place == place) found = banner.visible ? "visible" : "hidden";
  }
  return found == c.args[1] ? true
                            : r.Fail(c, "expected the banner at " + c.args[0] + " " + c.args[1] +
                                            ", found " + found);
}

constexpr char kLatencyInit[] = "latency init";
constexpr char kLatencyLoad[] = "latency load";
constexpr char kFail[] = "fail";
constexpr char kShowFail[] = "show-fail";
constexpr char kSucceed[] = "succeed";
constexpr char kCloseAfter[] = "close-after";
constexpr char kReward[] = "reward";

const ScriptVerb kVerbs[] = {
    {"wait", "S",
     "run frames for S seconds of real time at the fixed frame rate (under a full-screen ad the "
     "game does not step)",
     1, 1, false, CheckWait, RunWait},
    {"frames", "N",
     "run N frames of the fixed frame rate; a frame under a full-screen ad counts, passing real "
     "time without stepping the game",
     1, 1, false, CheckFrames, RunFrames},
    {"load", "SCENE",
     "build the scene SCENE at once, as `--scene` does at start (what is kept across loads stays)",
     1, 1, false, Anything, RunLoad},
    {"tap", "NAME",
     "press the button on the active object NAME (fails if there is none, or it is hidden, blocked "
     "or under an ad)",
     1, 1, false, Anything, RunTap},
    {"call", "OBJECT METHOD [ARG]",
     "call a bound method on the behaviours of OBJECT (ARG: int, float or text)", 2, 3, false,
     CheckCall, RunCall},
    {"send", "OBJECT MESSAGE [INT]", "a by-name message to OBJECT", 2, 3, false, CheckSend,
     RunSend},
    {"destroy", "OBJECT", "destroy OBJECT and its children, at the end of the next frame", 1, 1,
     false, Anything, RunDestroy},
    {"place", "OBJECT ONTO|X Y Z",
     "put OBJECT at the world position of the object ONTO, or at X Y Z (the physics step then "
     "reports the triggers it enters)",
     2, 4, false, CheckPlace, RunPlace},
    {"key", "KEY down|up",
     "hold or release an engine key (`Escape` is the back key: under a full-screen ad it closes "
     "the ad and reaches nothing else)",
     2, 2, false, CheckKey, RunKey},
    {"press", "KEY",
     "the player presses KEY and lets go a frame later, through the window's keyboard when there "
     "is one (arrows move the menu focus, `Return` presses the focused button)",
     1, 1, false, CheckPressKey, RunPress},
    {"pad", "BUTTON",
     "the player presses a controller button and lets go a frame later, as the window's "
     "controller events (d-pad `Up` .. `Right` move the menu focus, `A` presses, `B` is the back "
     "key)",
     1, 1, false, CheckPad, RunPad},
    {"pad stick", "X Y", "the player holds the controller's left stick at X Y (`0 0` lets go)", 2,
     2, false, CheckStick, RunStick},
    {"button", "NAME down|up", "hold or release a button of the on-screen joystick", 2, 2, false,
     CheckButton, RunButton},
    {"axis", "NAME VALUE", "set an axis of the on-screen joystick (kept within -1 to 1)", 2, 2,
     false, CheckAxis, RunAxis},
    {"engine-button", "NAME down|up", "hold or release one of the engine's own buttons", 2, 2,
     false, CheckButton, RunEngineButton},
    {"engine-axis", "NAME VALUE", "set one of the engine's own axes", 2, 2, false, CheckAxis,
     RunEngineAxis},
    {"autoplay", "on|still|off",
     "the bot plays from here on (as `--autoplay`), taps through the screens but stands still in "
     "play, or stops and lets go of the controls",
     1, 1, false, CheckAutoplay, RunAutoplay},
    {"online", "off|carrier|lan", "the reachability the device reports", 1, 1, false, CheckOnline,
     RunOnline},
    {"set setting", "KEY VALUE", "write a stored setting (an integer)", 2, 2, false,
     CheckSetSetting, RunSetSetting},
    {"set state", "FIELD VALUE", "write a session-state field", 2, 2, false, Anything, RunSetState},
    {"set field", "OBJECT TYPE.FIELD VALUE",
     "write a behaviour's plain field through the registry (`true`, `2.5`, `[0,1,0]`, text and "
     "enum names as they stand)",
     3, 3, false, CheckSetField, RunSetField},
    {"expect scene", "NAME", "the loaded scene", 1, 1, false, Anything, ExpectScene},
    {"expect active", "OBJECT", "the object is active in the hierarchy (`Parent/Child` paths work)",
     1, 1, false, Anything, ExpectActive},
    {"expect inactive", "OBJECT", "the object is inactive in the hierarchy", 1, 1, false, Anything,
     ExpectInactive},
    {"expect focus", "OBJECT|none",
     "the button the keyboard and controller focus is on, or none (hidden or nothing to focus)", 1,
     1, false, Anything, ExpectFocus},
    {"expect gone", "OBJECT", "no object of that name is left, active or not (it was destroyed)", 1,
     1, false, Anything, ExpectGone},
    {"expect near", "OBJECT X Y Z DISTANCE",
     "the object's world position is at most DISTANCE from X Y Z", 5, 5, false, CheckNear,
     ExpectNear},
    {"expect within", "OBJECT TAG DISTANCE",
     "an active object tagged TAG (other than OBJECT) is at most DISTANCE from OBJECT", 3, 3, false,
     CheckWithin, ExpectWithin},
    {"expect setting", "KEY VALUE", "a stored setting", 2, 2, false, Anything, ExpectSetting},
    {"expect state", "FIELD VALUE", "a session-state field", 2, 2, false, Anything, ExpectState},
    {"expect field", "OBJECT TYPE.FIELD VALUE", "a behaviour's field, read through the registry", 3,
     3, false, CheckField, ExpectField},
    {"expect timescale", "V", "the engine's time scale", 1, 1, false, CheckTimescale,
     ExpectTimescale},
    {"expect log", "TEXT",
     "a log line with exactly that text was written since the last `expect log`", 1, 1, true,
     Anything, ExpectLog},
    {"expect sound", "NAME",
     "a clip of that name started since the last `expect sound` (the names the scenes give: "
     "`shot.rifle`, `hit.hero`, ...)",
     1, 1, false, Anything, ExpectSound},
    {"expect ad", "FORMAT|none",
     "the full-screen ad on screen (`interstitial`, `rewarded`, ...), or none", 1, 1, false,
     Anything, ExpectAd},
    {"expect banner", "PLACE visible|hidden|none", "the banner at PLACE", 2, 2, false, CheckBanner,
     ExpectBanner},
    {"dump", "", "print the loaded objects, their active state and behaviours", 0, 0, false,
     Anything, RunDump},
    {"ads close", "", "the player closes the full-screen ad on screen", 0, 0, false, Anything,
     RunAdsClose},
    {"ads tap", "PLACE", "the player taps the banner at PLACE (`top`, `bottom-left`, ...)", 1, 1,
     false, CheckBannerPlace, RunAdsTap},
    {"ads clock", "S",
     "move the device's wall clock S whole seconds forward (for the app-open ad's freshness)", 1, 1,
     false, CheckClock, RunAdsClock},
    {"ads latency init", "S", "from here on the SDK's initialisation answers after S seconds", 1, 1,
     false, CheckAdsSetting<kLatencyInit>, RunAdsSetting<kLatencyInit>},
    {"ads latency load", "S", "from here on an ad load answers after S seconds", 1, 1, false,
     CheckAdsSetting<kLatencyLoad>, RunAdsSetting<kLatencyLoad>},
    {"ads fail", "UNIT [MESSAGE]",
     "loads of UNIT (an ad unit or a format) fail, with MESSAGE or \"No fill.\"", 1, kAny, false,
     CheckAdsSetting<kFail>, RunAdsSetting<kFail>},
    {"ads show-fail", "UNIT [MESSAGE]", "shows of UNIT fail", 1, kAny, false,
     CheckAdsSetting<kShowFail>, RunAdsSetting<kShowFail>},
    {"ads succeed", "UNIT", "drops the failures set for UNIT", 1, 1, false,
     CheckAdsSetting<kSucceed>, RunAdsSetting<kSucceed>},
    {"ads close-after", "S|player",
     "a shown full-screen ad closes itself after S seconds, or waits for the player", 1, 1, false,
     CheckAdsSetting<kCloseAfter>, RunAdsSetting<kCloseAfter>},
    {"ads reward", "earned|early", "a rewarded ad is watched up to its reward, or closed before it",
     1, 1, false, CheckAdsSetting<kReward>, RunAdsSetting<kReward>},
};

size_t WordCount(std::string_view words) {
  return static_cast<size_t>(std::count(words.begin(), words.end(), ' ')) + 1;
}

bool Names(const ScriptVerb& verb, const std::vector<std::string>& tokens) {
  const size_t count = WordCount(verb.words);
  if (tokens.size() < count) return false;
  std::string named;
  for (size_t i = 0; i < count; ++i) named += (i ? " " : "") + tokens[i];
  return named == verb.words;
}

}  // namespace

std::span<const ScriptVerb> ScriptVerbs() {
  return kVerbs;
}

const ScriptVerb* FindVerb(const std::vector<std::string>& tokens) {
  const ScriptVerb* found = nullptr;
  for (const ScriptVerb& verb : kVerbs) {
    if (Names(verb, tokens) && (!found || WordCount(verb.words) > WordCount(found->words)))
      found = &verb;
  }
  return found;
}

std::string NoSuchVerb(const std::vector<std::string>& tokens) {
  const std::string& first = tokens.front();
  std::string kinds;
  for (const ScriptVerb& verb : kVerbs) {
    const std::string_view words = verb.words;
    if (words.size() > first.size() && words.substr(0, first.size()) == first &&
        words[first.size()] == ' ') {
      kinds += (kinds.empty() ? "" : ", ") + std::string(words.substr(first.size() + 1));
    }
  }
  if (kinds.empty()) return "unknown command '" + first + "'";
  if (tokens.size() < 2) return first + " needs one of " + kinds;
  return first + " takes " + kinds + ", not '" + tokens[1] + "'";
}

bool IsExpectLog(const ScriptCommand& command) {
  return command.verb && command.verb->run == ExpectLog;
}

std::string ScriptVerbTable() {
  std::string table = "| command | meaning |\n|---|---|\n";
  for (const ScriptVerb& verb : kVerbs) {
    std::string usage(verb.words);
    if (!verb.usage.empty()) usage += " " + std::string(verb.usage);
    // A bar inside a cell of a Markdown table is written escaped.
    for (size_t at = usage.find('|'); at != std::string::npos; at = usage.find('|', at + 2))
      usage.insert(at, "\\");
    table += "| `" + usage + "` | " + std::string(verb.help) + " |\n";
  }
  return table;
}

}  // namespace app
