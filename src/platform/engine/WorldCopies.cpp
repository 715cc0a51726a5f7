/*
 * Copies an object with its children and behaviours in two passes. CopySubtree builds the new
 * hierarchy and records which copy stands for which original; CreateCopy then runs the fields of
 * the copied behaviours through Remap, so that references within the subtree point at the copies.
 * The second pass has to wait for the first, since a field may refer to a child copied later.
 * building_ holds back activation until both are done.
 */
#include "platform/engine/World.h"

#include <utility>

#include "platform/engine/Check.h"

namespace engine {

// Copies of objects and templates.

SceneObject* World::CopySubtree(const SceneObject& original, SceneObject* parent,
                                std::vector<std::pair<const SceneObject*, SceneObject*>>& objects,
                                std::vector<std::pair<const Behaviour*, Behaviour*>>& behaviours) {
  SceneObject& copy = NewObject(original.name_, parent, false);
  Retag(copy, original.Tag());
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  RefreshActiveBits(copy);
  copy.transform_.SetLocalPosition(original.transform_.LocalPosition());
  copy.transform_.SetLocalRotation(original.transform_.LocalRotation());
  copy.transform_.SetLocalScale(original.transform_.LocalScale());
  objects.emplace_back(&original, &copy);
  for (const auto& b : original.behaviours_) {
    // What is already waiting to be destroyed is not copied, here or among the children below. It
    // gets no pair either, so a reference to it keeps its old target.
    if (b->PendingDestroy()) continue;
    const TypeInfo* type = registry_.Of(*b);
    if (!type || !type->clone) {
      LogError("cannot copy a behaviour of an unregistered type on '" + original.name_ + "'");
      continue;
    }
    behaviours.emplace_back(b.get(), &AttachBehaviour(copy, type->clone(*b)));
  }
  for (const SceneObject* child : original.children_) {
    if (!child->pendingDestroy_) CopySubtree(*child, &copy, objects, behaviours);
  }
  return &copy;
}

namespace {

// Gives the value with its references moved to the copies, going down into call bindings, records
// and arrays. If A with child B is copied to A2 and B2, a reference to B becomes B2, while one to
// an outside object C matches no pair and comes back unchanged, as does an empty one.
FieldValue Remap(const FieldValue& value,
                 const std::vector<std::pair<const SceneObject*, SceneObject*>>& objects,
                 const std::vector<std::pair<const Behaviour*, Behaviour*>>& behaviours) {
  if (auto* ref = std::get_if<ObjectRef>(&value.value)) {
    const SceneObject* target = ref->Get();
    for (const auto& [from, to] : objects) {
      if (from == target) return {ObjectRef(to)};
    }
  } else if (auto* handle = std::get_if<BehaviourHandle>(&value.value)) {
    const Behaviour* target = handle->Get();
    for (const auto& [from, to] : behaviours) {
      if (from == target) return {BehaviourHandle(to)};
    }
  } else if (auto* call = std::get_if<CallBinding>(&value.value)) {
    CallBinding mapped = *call;
    // The wrapped target takes the first branch, which gives back an ObjectRef whether or not it
    // matched, so this get cannot fail.
    mapped.target = std::get<ObjectRef>(Remap({call->target}, objects, behaviours).value);
    return {std::move(mapped)};
  } else if (auto* record = std::get_if<RecordValue>(&value.value)) {
    RecordValue mapped;
    for (const FieldValue& item : record->fields)
      mapped.fields.push_back(Remap(item, objects, behaviours));
    return {std::move(mapped)};
  } else if (auto* items = std::get_if<FieldValue::Array>(&value.value)) {
    FieldValue::Array mapped;
    for (const FieldValue& item : *items) mapped.push_back(Remap(item, objects, behaviours));
    return {std::move(mapped)};
  }
  return value;
}

}  // namespace

SceneObject* World::CreateCopy(const SceneObject& original, SceneObject* parent) {
  std::vector<std::pair<const SceneObject*, SceneObject*>> objects;
  std::vector<std::pair<const Behaviour*, Behaviour*>> behaviours;
  const bool outerBuilding = building_;
  building_ = true;
  // Hung under its parent only once copied: a copy made inside the original must not copy itself.
  SceneObject* copy = CopySubtree(original, nullptr, objects, behaviours);
  if (parent) {
    copy->parent_ = parent;
    parent->AddChild(*copy);
    copy->transform_.ParentChanged();
    // The copy was built as a root, so its bits did not yet take the parent into account; under an
    // inactive parent this turns the whole copy off.
    RefreshActiveBits(*copy);
  }
  // References into the copied subtree follow the copy, as the designer would expect.
  for (const auto& [from, to] : behaviours) {
    const TypeInfo* type = registry_.Of(*to);
    if (!ENGINE_CHECK(type, "a copied behaviour's type left the registry")) continue;
    for (const FieldInfo& field : type->fields) {
      if (IsPlain(field.type.kind)) continue;
      field.set(*to, Remap(field.get(*to), objects, behaviours));
    }
  }
  // Puts back the caller's value rather than false: inside an outer build the flag stays set, and
  // activation is left to the outer call.
  building_ = outerBuilding;
  if (!building_ && copy->ActiveInHierarchy()) Activate(*copy);
  return copy;
}

SceneObject* World::CreateCopy(const SceneObject& original, glm::vec3 position,
                               const glm::quat& rotation, SceneObject* parent) {
  std::vector<std::pair<const SceneObject*, SceneObject*>> objects;
  std::vector<std::pair<const Behaviour*, Behaviour*>> behaviours;
  const bool outerBuilding = building_;
  // Set around the inner CreateCopy so that it does not activate the copy itself: the hooks run
  // once, below, and already see the given position and rotation.
  building_ = true;
  SceneObject* copy = CreateCopy(original, parent);
  copy->transform_.SetPosition(position);
  copy->transform_.SetRotation(rotation);
  building_ = outerBuilding;
  if (!building_ && copy->ActiveInHierarchy()) Activate(*copy);
  return copy;
}

}  // namespace engine
