/*
 * Calls registered methods by name on one behaviour, on a binding's target, or on an object and
 * its ancestors. Each route ends in CallMethod, which finds the method in the type's registry
 * entry and fits the argument to it. The loops hold handles instead of pointers, because a called
 * method may destroy behaviours or objects still to be visited.
 */
#include "platform/engine/World.h"

namespace engine {

// Bound methods and by-name messages.

bool World::CallMethod(Behaviour& behaviour, std::string_view method, const MethodArg& arg) {
  const TypeInfo* type = registry_.Of(behaviour);
  const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
  if (!info) {
    std::string line = "'";
    line.append(method).append("' is not a bound method of ");
    line.append(type ? type->name : "an unregistered behaviour");
    LogError(line);
    return false;
  }
  // A mismatched argument becomes monostate, which the check after the switch rejects. Only int to
  // float converts: 3 passes as 3.0f, but 3.0f is refused for an int. A method without an argument
  // ignores what was passed.
  MethodArg passed = arg;
  switch (info->arg) {
    case ArgKind::None:
      passed = std::monostate{};
      break;
    case ArgKind::Int:
      if (!std::holds_alternative<int>(arg)) passed = std::monostate{};
      break;
    case ArgKind::Float:
      if (auto* i = std::get_if<int>(&arg)) passed = static_cast<float>(*i);
      if (!std::holds_alternative<float>(passed)) passed = std::monostate{};
      break;
    case ArgKind::String:
      if (!std::holds_alternative<std::string>(arg)) passed = std::monostate{};
      break;
  }
  if (info->arg != ArgKind::None && std::holds_alternative<std::monostate>(passed)) {
    LogError(type->name + "." + std::string(method) +
             " was called with an argument it cannot take");
    return false;
  }
  info->call(behaviour, passed);
  return true;
}

void World::Invoke(const CallBinding& binding) {
  SceneObject* target = binding.target.Get();
  if (!target) {
    LogError("the target of a " + binding.type + "." + binding.method + " binding is gone");
    return;
  }
  for (const BehaviourHandle& h : target->BehaviourHandles()) {
    Behaviour* b = h.Get();
    const TypeInfo* type = b ? registry_.Of(*b) : nullptr;
    if (type && type->name == binding.type) CallMethod(*b, binding.method, binding.arg);
  }
}

int World::CallOnAll(SceneObject& object, std::string_view method, const MethodArg& arg) {
  int calls = 0;
  const std::vector<BehaviourHandle> behaviours = object.BehaviourHandles();
  for (const BehaviourHandle& h : behaviours) {
    Behaviour* b = h.Get();
    const TypeInfo* type = b ? registry_.Of(*b) : nullptr;
    // FindMethod is asked first so that behaviours lacking the method are skipped without
    // CallMethod's error line.
    if (type && type->FindMethod(method) && CallMethod(*b, method, arg)) ++calls;
  }
  return calls;
}

void World::SendMessage(SceneObject& object, std::string_view message, const MethodArg& arg) {
  if (object.ActiveInHierarchy()) CallOnAll(object, message, arg);
}

void World::SendMessageUpwards(SceneObject& object, std::string_view message,
                               const MethodArg& arg) {
  std::vector<ObjectRef> chain;
  // The chain is fixed before the first call, so a method that reparents an object does not change
  // who is visited.
  for (SceneObject* o = &object; o; o = o->parent_) chain.emplace_back(o);
  for (const ObjectRef& ref : chain) {
    if (SceneObject* o = ref.Get()) SendMessage(*o, message, arg);
  }
}

}  // namespace engine
