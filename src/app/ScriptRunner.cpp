#include "app/ScriptRunner.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/SessionStateFields.h"
#include "platform/ads_sdk/StandInConfig.h"
#include "platform/ui/Button.h"

namespace app {

namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::optional<double> AsNumber(const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Numbers compare with a small tolerance (they went through float); anything else as text.
bool SameValue(const std::string& found, const std::string& expected) {
  const auto a = AsNumber(found);
  const auto b = AsNumber(expected);
  if (a && b) return std::abs(*a - *b) <= 1e-4 * std::max(1.0, std::abs(*b));
  return found == expected;
}

engine::MethodArg ArgFromText(const std::string& text) {
  int whole = 0;
  const char* end = text.data() + text.size();
  if (auto [ptr, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && ptr == end) {
    return whole;
  }
  if (const auto number = AsNumber(text)) return static_cast<float>(*number);
  return text;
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
        if constexpr (std::is_same_v<V, glm::vec3>) return Number(v.x) + "," + Number(v.y) + "," + Number(v.z);
        if constexpr (std::is_same_v<V, engine::ObjectRef>) return v ? v.Get()->Name() : "null";
        if constexpr (std::is_same_v<V, engine::BehaviourHandle>) return v ? v.Get()->Object().Name() : "null";
        if constexpr (std::is_same_v<V, engine::CallBinding>) return v.type + "." + v.method;
        if constexpr (std::is_same_v<V, engine::FieldValue::Array>) {
          std::string out = "[";
          for (const auto& item : v) {
            if (out.size() > 1) out += ',';
            out += Describe(item);
          }
          return out + "]";
        }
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

}  // namespace

ScriptRunner::ScriptRunner(GameSession& session, double secondsLimit)
    : session_(session), secondsLimit_(secondsLimit) {}

bool ScriptRunner::OutOfTime() const {
  if (session_.GetDevice().QuitRequested()) return true;
  return secondsLimit_ > 0.0 &&
         static_cast<double>(framesRun_) * session_.FrameSeconds() >= secondsLimit_ - 1e-9;
}

bool ScriptRunner::RunFrames(long long frames) {
  for (long long i = 0; i < frames; ++i) {
    if (OutOfTime()) return false;
    session_.Frame();
    ++framesRun_;
    for (auto& line : session_.GetLog().TakeLines()) logSinceCheck_.push_back(std::move(line.text));
  }
  return true;
}

bool ScriptRunner::RunSeconds(double seconds) {
  return RunFrames(std::llround(seconds / session_.FrameSeconds()));
}

ScriptRunner::Outcome ScriptRunner::Run(const Script& script) {
  for (const ScriptCommand& command : script.commands) {
    if (OutOfTime()) return Outcome::Stopped;
    if (!Execute(command)) return failure_.empty() ? Outcome::Stopped : Outcome::Failed;
  }
  return Outcome::Held;
}

bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& what) {
  failure_ = "line " + std::to_string(command.line) + ": " + what;
  return false;
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
  const auto& a = c.args;
  engine::World& world = session_.World();
  if (c.verb == "wait") return RunSeconds(std::stod(a[0]));
  if (c.verb == "frames") return RunFrames(std::stoll(a[0]));
  if (c.verb == "tap") return Tap(c);
  if (c.verb == "call") return CallMethod(c);
  if (c.verb == "ads") return Ads(c);
  if (c.verb == "send") {
    engine::SceneObject* target = FindAny(world, a[0]);
    if (!target) return Fail(c, "there is no object named '" + a[0] + "'");
    world.SendMessage(*target, a[1], a.size() > 2 ? engine::MethodArg(std::stoi(a[2])) : engine::MethodArg{});
    return true;
  }
  if (c.verb == "key") {
    session_.GetInput().SetKey(a[0], a[1] == "down");
  } else if (c.verb == "button") {
    session_.GetJoystick().SetButton(a[0], a[1] == "down");
  } else if (c.verb == "axis") {
    session_.GetJoystick().SetAxis(a[0], std::stof(a[1]));
  } else if (c.verb == "engine-button") {
    session_.GetInput().SetButton(a[0], a[1] == "down");
  } else if (c.verb == "engine-axis") {
    session_.GetInput().SetAxis(a[0], std::stof(a[1]));
  } else if (c.verb == "online") {
    session_.GetDevice().SetReachability(ReachabilityFrom(a[0]));
  } else if (c.verb == "set" && a[0] == "setting") {
    session_.Settings().SetInt(a[1], std::stoi(a[2]));
  } else if (c.verb == "set") {
    std::string error;
    if (!game::WriteStateField(a[1], a[2], error)) return Fail(c, error);
  } else if (c.verb == "dump") {
    Dump();
  } else if (c.verb == "expect") {
    return Expect(c);
  }
  return true;
}

bool ScriptRunner::Tap(const ScriptCommand& c) {
  const std::string& name = c.args[0];
  engine::SceneObject* object = session_.World().Find(name);
  if (!object) return Fail(c, "there is no active object named '" + name + "' to tap");
  auto* button = object->Get<ui::Button>();
  if (!button) return Fail(c, "'" + name + "' has no button");
  if (!button->CanPress()) return Fail(c, "the button '" + name + "' is hidden or blocked");
  session_.Note("tap", name);
  if (!tapper_) {
    button->Press();
    return true;
  }
  const std::string missed = tapper_(*button);
  return missed.empty() ? true : Fail(c, missed);
}

bool ScriptRunner::CallMethod(const ScriptCommand& c) {
  const auto& a = c.args;
  engine::World& world = session_.World();
  engine::SceneObject* target = FindAny(world, a[0]);
  if (!target) return Fail(c, "there is no object named '" + a[0] + "'");
  const engine::MethodArg arg = a.size() > 2 ? ArgFromText(a[2]) : engine::MethodArg{};
  bool called = false;
  for (const auto& b : target->Behaviours()) {
    const engine::TypeInfo* type = world.Registry().Of(*b);
    if (type && type->FindMethod(a[1])) called = world.CallMethod(*b, a[1], arg) || called;
  }
  return called ? true : Fail(c, "no behaviour of '" + a[0] + "' could take '" + a[1] + "'");
}

bool ScriptRunner::Expect(const ScriptCommand& c) {
  const auto& a = c.args;
  engine::World& world = session_.World();
  const std::string& what = a[0];
  if (what == "scene") {
    const std::string& found = world.ActiveScene().name;
    return found == a[1] ? true : Fail(c, "expected scene " + a[1] + ", found " + found);
  }
  if (what == "active" || what == "inactive") {
    engine::SceneObject* object = FindAny(world, a[1]);
    if (!object) return Fail(c, "there is no object named '" + a[1] + "'");
    const bool active = object->ActiveInHierarchy();
    if (active == (what == "active")) return true;
    return Fail(c, "expected '" + a[1] + "' " + what + ", found it " + (active ? "active" : "inactive"));
  }
  if (what == "setting") {
    const std::string found = std::to_string(session_.Settings().GetInt(a[1]));
    return SameValue(found, a[2]) ? true : Fail(c, "expected setting " + a[1] + " = " + a[2] + ", found " + found);
  }
  if (what == "state") {
    const auto found = game::ReadStateField(a[1]);
    if (!found) return Fail(c, "the session state has no field '" + a[1] + "'");
    return SameValue(*found, a[2]) ? true : Fail(c, "expected state " + a[1] + " = " + a[2] + ", found " + *found);
  }
  if (what == "timescale") {
    const std::string found = Number(world.Time().timeScale);
    return SameValue(found, a[1]) ? true : Fail(c, "expected time scale " + a[1] + ", found " + found);
  }
  if (what == "field") return ExpectField(c);
  if (what == "ad" || what == "banner") return ExpectAds(c);
  return ExpectLog(c);
}

bool ScriptRunner::ExpectField(const ScriptCommand& c) {
  const auto& a = c.args;
  engine::World& world = session_.World();
  const size_t dot = a[2].find('.');
  const std::string typeName = a[2].substr(0, dot);
  const std::string fieldName = a[2].substr(dot + 1);
  engine::SceneObject* object = FindAny(world, a[1]);
  if (!object) return Fail(c, "there is no object named '" + a[1] + "'");
  for (const auto& b : object->Behaviours()) {
    const engine::TypeInfo* type = world.Registry().Of(*b);
    if (!type || type->name != typeName) continue;
    const engine::FieldInfo* field = type->FindField(fieldName);
    if (!field) return Fail(c, typeName + " has no field '" + fieldName + "'");
    const std::string found = Describe(field->get(*b));
    if (SameValue(found, a[3])) return true;
    return Fail(c, "expected " + a[2] + " of '" + a[1] + "' = " + a[3] + ", found " + found);
  }
  return Fail(c, "'" + a[1] + "' has no " + typeName);
}

bool ScriptRunner::ExpectLog(const ScriptCommand& c) {
  for (auto& line : session_.GetLog().TakeLines()) logSinceCheck_.push_back(std::move(line.text));
  const std::vector<std::string> seen = std::exchange(logSinceCheck_, {});
  for (const std::string& line : seen) {
    if (line == c.args[1]) return true;
  }
  std::string found = seen.empty() ? "no log line" : "";
  for (const std::string& line : seen) found += (found.empty() ? "\"" : ", \"") + line + "\"";
  return Fail(c, "expected the log line \"" + c.args[1] + "\" since the last check, found " + found);
}

bool ScriptRunner::Ads(const ScriptCommand& c) {
  const auto& a = c.args;
  ads_sdk::StandInSdk& ads = session_.Ads();
  if (a[0] == "close") {
    session_.Note("tap", "close the ad on screen");
    return ads.CloseOnScreen() ? true : Fail(c, "no full-screen ad is on screen to close");
  }
  if (a[0] == "tap") {
    session_.Note("tap", "banner at " + a[1]);
    return ads.TapBanner(*ads_sdk::PlaceFromWord(a[1])) ? true : Fail(c, "no banner is visible at " + a[1]);
  }
  if (a[0] == "clock") {
    session_.UtcClock().Advance(std::chrono::seconds(std::stoll(a[1])));
    session_.Note("clock", "the device's clock moves " + a[1] + " s forward");
    return true;
  }
  ads_sdk::ApplySetting(a, ads.Config());
  return true;
}

bool ScriptRunner::ExpectAds(const ScriptCommand& c) {
  const auto& a = c.args;
  ads_sdk::StandInSdk& ads = session_.Ads();
  if (a[0] == "ad") {
    const auto shown = ads.OnScreen();
    const std::string found = !shown ? "none"
                              : shown->network == "ads" ? ads_sdk::FormatWord(shown->format)
                                                        : shown->network;
    return found == a[1] ? true : Fail(c, "expected the ad on screen to be " + a[1] + ", found " + found);
  }
  const ads_sdk::BannerPlace place = *ads_sdk::PlaceFromWord(a[1]);
  std::string found = "none";
  for (const auto& banner : ads.Banners()) {
    if (banner.place == place) found = banner.visible ? "visible" : "hidden";
  }
  return found == a[2] ? true : Fail(c, "expected the banner at " + a[1] + " " + a[2] + ", found " + found);
}

void ScriptRunner::Dump() {
  for (engine::SceneObject* o : session_.World().Objects()) {
    int depth = 0;
    for (const engine::SceneObject* p = o->Parent(); p; p = p->Parent()) ++depth;
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += o->Name() + (o->ActiveInHierarchy() ? " [active]" : " [inactive]");
    for (const auto& b : o->Behaviours()) {
      const engine::TypeInfo* type = session_.World().Registry().Of(*b);
      line += " " + (type ? type->name : std::string("?")) + (b->Enabled() ? "" : "(disabled)");
    }
    session_.Note("dump", line);
  }
}

}  // namespace app
