#include "platform/engine/World.h"

#include <functional>
#include <utility>

namespace engine {

// Making objects and attaching behaviours, and the stand-ins a handle that reaches nothing lands
// on.

namespace {

// A free slot's index, or a new slot at the end.
template <class Slot>
uint32_t AcquireSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeSlots) {
  // The slot freed last is reused first. Its generation was already raised on release, so ids of
  // the former occupant no longer match.
  if (!freeSlots.empty()) {
    const uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    return index;
  }
  slots.emplace_back();
  return static_cast<uint32_t>(slots.size() - 1);
}

}  // namespace

SceneObject& World::NewObject(std::string name, SceneObject* parent, bool isTemplate) {
  const uint32_t index = AcquireSlot(objectSlots_, freeObjectSlots_);
  ObjectSlot& slot = objectSlots_[index];
  const SlotId id{index, slot.generation};
  slot.object = std::make_unique<SceneObject>(*this, id, std::move(name));
  SceneObject& object = *slot.object;
  // Slot indices are recycled but serials keep rising, so creation order is read from the serial.
  object.serial_ = nextObjectSerial_++;
  object.isTemplate_ = isTemplate;
  object.sceneSerial_ = sceneSerial_;
  objectOrder_.push_back(id);
  Index(nameObjects_[object.name_], object);
  if (parent) {
    object.parent_ = parent;
    parent->AddChild(object);
    object.transform_.ParentChanged();
  }
  RefreshActiveBits(object);
  return object;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  return NewObject(std::move(name), parent, false);
}

SceneObject& World::CreateTemplate(std::string name, SceneObject* parent) {
  return NewObject(std::move(name), parent, true);
}

SceneObject* World::ResolveObject(SlotId id) const {
  // Generation 0 resolves to nothing. An id of index 3, generation 1 stops resolving once slot 3
  // is released and moves to generation 2, even after another object takes the slot.
  if (id.generation == 0 || id.index >= objectSlots_.size()) return nullptr;
  const ObjectSlot& slot = objectSlots_[id.index];
  return slot.generation == id.generation ? slot.object.get() : nullptr;
}

Behaviour* World::ResolveBehaviour(SlotId id) const {
  if (id.generation == 0 || id.index >= behaviourSlots_.size()) return nullptr;
  const BehaviourSlot& slot = behaviourSlots_[id.index];
  return slot.generation == id.generation ? slot.behaviour : nullptr;
}

SceneObject& World::MissingObjectStandIn() const {
  // Built on first use without NewObject, so it takes no slot and no place in the creation order
  // or name index.
  if (!missingObject_) {
    missingObject_ =
        std::make_unique<SceneObject>(const_cast<World&>(*this), SlotId{}, "(missing)");
    missingObject_->isTemplate_ = true;
  }
  return *missingObject_;
}

void World::ReportUnreachable(const RefHolder& holder, std::string_view target) const {
  std::string line;
  // With a known field the line starts like "Door.target on 'Gate'"; with no type, or a field
  // index out of range, it falls back to "a reference".
  if (holder.type && holder.field < holder.type->fields.size()) {
    const Behaviour* owner = ResolveBehaviour(holder.behaviour);
    line.append(holder.type->name).append(".").append(holder.type->fields[holder.field].name);
    line.append(" on '").append(owner ? owner->Object().Name() : "(destroyed)").append("'");
  } else {
    line = "a reference";
  }
  line.append(" reaches no ").append(target);
  line.append(" (never set, or its target is gone); the call was ignored");
  LogError(line);
}

SceneObject& World::MissingObject(const RefHolder& holder) const {
  ReportUnreachable(holder, "scene object");
  return MissingObjectStandIn();
}

Behaviour& World::MissingBehaviour(const RefHolder& holder, std::type_index type,
                                   const std::function<std::unique_ptr<Behaviour>()>& make) const {
  auto& slot = missingBehaviours_[type];
  if (!slot) {
    slot = make();
    // Wired by hand instead of through AttachBehaviour: it has a world and an object, but joins no
    // hook list and gets no OnCreate from here.
    slot->world_ = const_cast<World*>(this);
    slot->object_ = &MissingObjectStandIn();
  }
  const TypeInfo* info = registry_.Of(type);
  ReportUnreachable(holder, info ? info->name : std::string("behaviour"));
  return *slot;
}

SlotId World::NewBehaviourSlot(Behaviour* behaviour) {
  const uint32_t index = AcquireSlot(behaviourSlots_, freeBehaviourSlots_);
  // The slot only points at the behaviour; the object's behaviours_ owns it.
  behaviourSlots_[index].behaviour = behaviour;
  return {index, behaviourSlots_[index].generation};
}

Behaviour& World::AttachBehaviour(SceneObject& object, std::unique_ptr<Behaviour> behaviour,
                                  HookSet hooks, FrameRun frameRun) {
  Behaviour& b = *behaviour;
  b.world_ = this;
  b.object_ = &object;
  b.objectActive_ = object.activeInHierarchy_;
  b.id_ = NewBehaviourSlot(&b);
  b.serial_ = nextBehaviourSerial_++;
  // kAllHooks stands for "not narrowed yet": a registered type replaces both the hooks and the
  // frame loop, an unregistered one keeps what was passed.
  if (hooks == kAllHooks) {
    if (const TypeInfo* type = registry_.Of(b)) {
      hooks = type->hooks;
      frameRun = type->frameRun;
    }
  }
  b.hooks_ = hooks;
  ListHooks(b, frameRun ? frameRun : &VirtualFrameHookLoop);
  object.behaviours_.push_back(std::move(behaviour));
  if (ResolveObject(object.id_) == &object && object.activeInHierarchy_) List(b);
  if (!building_ && object.ActiveInHierarchy()) RunCreationHooks(b);
  return b;
}

void World::ListHooks(Behaviour& b, FrameRun frameRun) {
  // The lists hold ids, not pointers, so an entry may outlive its behaviour until Compact drops
  // it.
  if (b.hooks_ & kFixedStepHook) fixedStepHooks_.push_back(b.id_);
  if (b.hooks_ & kFrameHook) frameHooks_.push_back({b.id_, frameRun});
  if (b.hooks_ & kAfterFrameHook) afterFrameHooks_.push_back(b.id_);
  if (b.hooks_ & kIkPassHook) ikPassHooks_.push_back(b.id_);
  // The first-frame pass also starts the other hooks, so every hooked behaviour waits for it.
  if (b.hooks_ != 0) firstFramePending_.push_back(b.id_);
}

void World::RunCreationHooks(Behaviour& b) {
  // OnCreate may destroy this behaviour, so the handle is tested before b is touched again.
  const BehaviourHandle handle(&b);
  if (!b.created_) {
    // Set before the call, so re-entering from OnCreate cannot run it twice.
    b.created_ = true;
    b.OnCreate();
  }
  if (handle && b.enabled_ && !b.enabledHookRan_ && b.Object().ActiveInHierarchy()) {
    b.enabledHookRan_ = true;
    b.OnEnabled();
  }
}

}  // namespace engine
