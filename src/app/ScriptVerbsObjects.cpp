#include "app/ScriptVerbCommon.h"

#include "app/NumberText.h"
#include "app/ScriptRunner.h"

namespace app {

namespace {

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

// Scene objects: pressing their buttons, calling and messaging their behaviours, moving and
// destroying them.
const ScriptVerb kObjectVerbs[] = {
    {.words = "tap",
     .usage = "NAME",
     .help = "press the button on the active object NAME (fails if there is none, or it is hidden, "
             "blocked or under an ad)",
     .fewest = 1,
     .most = 1,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       const std::string missed = r.Press(c.args[0]);
       return missed.empty() ? true : r.Fail(c, missed);
     }},

    {.words = "call",
     .usage = "OBJECT METHOD [ARG]",
     .help = "call a bound method on the behaviours of OBJECT (ARG: int, float or text)",
     .fewest = 2,
     .most = 3,
     .check = [](const ScriptArgs& a) -> std::string {
       if (a.size() < 3 || MethodArgFrom(a[2])) return "";
       return "call takes an argument that is a whole number, a number that fits a float, or text";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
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
     }},

    // A message reaches only an active object, so one sent to an inactive object is refused as
    // well.
    {.words = "send",
     .usage = "OBJECT MESSAGE [INT]",
     .help = "a by-name message to OBJECT",
     .fewest = 2,
     .most = 3,
     .check = [](const ScriptArgs& a) -> std::string {
       return a.size() < 3 || ReadNumber<int>(a[2])
                  ? ""
                  : "send takes an object, a message and an optional integer";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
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
     }},

    {.words = "destroy",
     .usage = "OBJECT",
     .help = "destroy OBJECT and its children, at the end of the next frame",
     .fewest = 1,
     .most = 1,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       engine::World& world = WorldOf(r);
       engine::SceneObject* target = FindAny(world, c.args[0]);
       if (!target) return r.Fail(c, "there is no object named '" + c.args[0] + "'");
       world.Destroy(*target);
       return true;
     }},

    {.words = "place",
     .usage = "OBJECT ONTO|X Y Z",
     .help = "put OBJECT at the world position of the object ONTO, or at X Y Z (the physics step "
             "then reports the triggers it enters)",
     .fewest = 2,
     .most = 4,
     .check = [](const ScriptArgs& a) -> std::string {
       if (a.size() == 2) return "";
       if (a.size() == 4 && ReadFloat(a[1]) && ReadFloat(a[2]) && ReadFloat(a[3])) return "";
       return "place takes an object and another to put it on, or three numbers that fit a float";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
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
     }},

};

}  // namespace

std::span<const ScriptVerb> ObjectVerbs() {
  return kObjectVerbs;
}

}  // namespace app
