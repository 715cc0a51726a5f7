#include "platform/engine/World.h"

#include "platform/engine/Check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

std::vector<BehaviourHandle> HandlesOf(const SceneObject& object) {
  std::vector<BehaviourHandle> handles;
  for (const auto& b : object.Behaviours()) handles.emplace_back(b.get());
  return handles;
}

}  // namespace

World::World(const TypeRegistry& registry, uint32_t seed) : registry_(registry), random_(seed) {
  detail::AddLiveWorld(this);
  InternTag("Untagged");
}

World::~World() {
  detail::RemoveLiveWorld(this);
  // Routines first: their frames may hold locals that point into behaviours.
  scheduler_ = Scheduler{};
  for (ObjectSlot& slot : objectSlots_) slot.object.reset();
  typeLists_.clear();
  listsHolding_.clear();
  systems_ = {};
  while (!kits_.empty()) kits_.pop_back();
}

void World::LogError(std::string_view line) const {
  if (errorSink_) {
    errorSink_(line);
  } else {
    transcript_.Write("log", std::string("error: ").append(line));
  }
}

// --- Objects ---------------------------------------------------------------------------------

namespace {

// A free slot's index, or a new slot at the end.
template <class Slot>
uint32_t AcquireSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeSlots) {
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

// --- Indexes ---------------------------------------------------------------------------------

void World::Index(ObjectIndex& index, const SceneObject& object) {
  const IndexEntry entry{object.serial_, object.id_};
  if (index.empty() || index.back().serial < entry.serial) {
    index.push_back(entry);
    return;
  }
  auto at =
      std::lower_bound(index.begin(), index.end(), entry.serial,
                       [](const IndexEntry& e, uint64_t serial) { return e.serial < serial; });
  index.insert(at, entry);
}

void World::Unindex(ObjectIndex& index, const SceneObject& object) {
  auto at =
      std::lower_bound(index.begin(), index.end(), object.serial_,
                       [](const IndexEntry& e, uint64_t serial) { return e.serial < serial; });
  if (at != index.end() && at->serial == object.serial_) index.erase(at);
}

int World::TagId(std::string_view tag) const {
  auto it = tagIds_.find(tag);
  return it == tagIds_.end() ? -1 : it->second;
}

int World::InternTag(std::string_view tag) {
  if (const int id = TagId(tag); id >= 0) return id;
  const int id = static_cast<int>(tagNames_.size());
  tagNames_.emplace_back(tag);
  tagIds_.emplace(std::string(tag), id);
  tagged_.emplace_back();
  return id;
}

void World::Rename(SceneObject& object, std::string name) {
  if (object.name_ == name) return;
  const bool indexed = ResolveObject(object.id_) == &object;
  if (indexed) {
    auto it = nameObjects_.find(object.name_);
    Unindex(it->second, object);
    if (it->second.empty()) nameObjects_.erase(it);
  }
  object.name_ = std::move(name);
  if (indexed) Index(nameObjects_[object.name_], object);
}

void World::Retag(SceneObject& object, std::string_view tag) {
  const int id = InternTag(tag);
  if (id == object.tagId_) return;
  if (object.activeInHierarchy_ && ResolveObject(object.id_) == &object) {
    WithTag(object.tagId_).Remove(object.serial_);
    WithTag(id).Add(object.serial_, object);
  }
  object.tagId_ = id;
}

void World::SetActiveBit(SceneObject& object, bool active) {
  object.activeInHierarchy_ = active;
  for (const auto& b : object.behaviours_) b->objectActive_ = active;
  if (ResolveObject(object.id_) != &object) return;
  if (active) {
    WithTag(object.tagId_).Add(object.serial_, object);
  } else {
    WithTag(object.tagId_).Remove(object.serial_);
  }
  for (const auto& b : object.behaviours_) {
    if (active) {
      List(*b);
    } else {
      Unlist(*b);
    }
  }
}

void World::RefreshActiveBits(SceneObject& object) {
  const bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
  const bool active = parentActive && object.activeSelf_ && !object.isTemplate_;
  if (active == object.activeInHierarchy_) return;  // so is everything below
  SetActiveBit(object, active);
  for (SceneObject* child : object.children_) RefreshActiveBits(*child);
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  return NewObject(std::move(name), parent, false);
}

SceneObject& World::CreateTemplate(std::string name, SceneObject* parent) {
  return NewObject(std::move(name), parent, true);
}

SceneObject* World::ResolveObject(SlotId id) const {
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
  if (!missingObject_) {
    missingObject_ =
        std::make_unique<SceneObject>(const_cast<World&>(*this), SlotId{}, "(missing)");
    missingObject_->isTemplate_ = true;
  }
  return *missingObject_;
}

void World::ReportUnreachable(const RefHolder& holder, std::string_view target) const {
  std::string line;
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
    slot->world_ = const_cast<World*>(this);
    slot->object_ = &MissingObjectStandIn();
  }
  const TypeInfo* info = registry_.Of(type);
  ReportUnreachable(holder, info ? info->name : std::string("behaviour"));
  return *slot;
}

SlotId World::NewBehaviourSlot(Behaviour* behaviour) {
  const uint32_t index = AcquireSlot(behaviourSlots_, freeBehaviourSlots_);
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
  if (b.hooks_ & kFixedStepHook) fixedStepHooks_.push_back(b.id_);
  if (b.hooks_ & kFrameHook) frameHooks_.push_back({b.id_, frameRun});
  if (b.hooks_ & kAfterFrameHook) afterFrameHooks_.push_back(b.id_);
  if (b.hooks_ & kIkPassHook) ikPassHooks_.push_back(b.id_);
  // The first-frame pass also starts the other hooks, so every hooked behaviour waits for it.
  if (b.hooks_ != 0) firstFramePending_.push_back(b.id_);
}

void World::RunCreationHooks(Behaviour& b) {
  const BehaviourHandle handle(&b);
  if (!b.created_) {
    b.created_ = true;
    b.OnCreate();
  }
  if (handle && b.enabled_ && !b.enabledHookRan_ && b.Object().ActiveInHierarchy()) {
    b.enabledHookRan_ = true;
    b.OnEnabled();
  }
}

void World::RunDisabledHook(Behaviour& b) {
  if (!b.enabledHookRan_) return;
  b.enabledHookRan_ = false;
  b.OnDisabled();
}

// Runs when `object` has just become active in the hierarchy.
void World::Activate(SceneObject& object) {
  const ObjectRef self(&object);
  const std::vector<BehaviourHandle> behaviours = HandlesOf(object);
  for (const BehaviourHandle& h : behaviours) {
    Behaviour* b = h.Get();
    if (b && self && object.ActiveInHierarchy()) RunCreationHooks(*b);
  }
  std::vector<ObjectRef> children(object.children_.begin(), object.children_.end());
  for (const ObjectRef& c : children) {
    SceneObject* child = c.Get();
    if (child && child->activeSelf_ && child->ActiveInHierarchy()) Activate(*child);
  }
}

// Runs when `object` has just stopped being active in the hierarchy.
void World::Deactivate(SceneObject& object) {
  const std::vector<BehaviourHandle> behaviours = HandlesOf(object);
  for (const BehaviourHandle& h : behaviours) {
    Behaviour* b = h.Get();
    if (!b) continue;
    RunDisabledHook(*b);
    scheduler_.StopRoutines(h);
  }
  std::vector<ObjectRef> children(object.children_.begin(), object.children_.end());
  for (const ObjectRef& c : children) {
    SceneObject* child = c.Get();
    if (child && child->activeSelf_) Deactivate(*child);
  }
}

void World::SetActive(SceneObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  const bool was = object.ActiveInHierarchy();
  object.activeSelf_ = active;
  RefreshActiveBits(object);
  const bool now = object.ActiveInHierarchy();
  if (building_ || was == now) return;
  if (now) {
    Activate(object);
  } else {
    Deactivate(object);
  }
}

void World::SetEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  if (building_ || !b.created_ || !b.Object().ActiveInHierarchy()) return;
  if (enabled) {
    RunCreationHooks(b);
  } else {
    RunDisabledHook(b);
  }
}

void World::SetParent(SceneObject& child, SceneObject* parent, bool keepWorldPose) {
  if (child.parent_ == parent) return;
  for (SceneObject* p = parent; p; p = p->parent_) {
    if (p == &child) {
      LogError("cannot make '" + child.name_ + "' a child of its own descendant");
      return;
    }
  }
  const glm::vec3 position = child.transform_.Position();
  const glm::quat rotation = child.transform_.Rotation();
  const bool was = child.ActiveInHierarchy();
  if (child.parent_) child.parent_->RemoveChild(child);
  child.parent_ = parent;
  if (parent) parent->AddChild(child);
  child.transform_.ParentChanged();
  RefreshActiveBits(child);
  if (keepWorldPose) {
    child.transform_.SetPosition(position);
    child.transform_.SetRotation(rotation);
  }
  const bool now = child.ActiveInHierarchy();
  if (building_ || was == now) return;
  if (now) {
    Activate(child);
  } else {
    Deactivate(child);
  }
}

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
  building_ = outerBuilding;
  if (!building_ && copy->ActiveInHierarchy()) Activate(*copy);
  return copy;
}

SceneObject* World::CreateCopy(const SceneObject& original, glm::vec3 position,
                               const glm::quat& rotation, SceneObject* parent) {
  std::vector<std::pair<const SceneObject*, SceneObject*>> objects;
  std::vector<std::pair<const Behaviour*, Behaviour*>> behaviours;
  const bool outerBuilding = building_;
  building_ = true;
  SceneObject* copy = CreateCopy(original, parent);
  copy->transform_.SetPosition(position);
  copy->transform_.SetRotation(rotation);
  building_ = outerBuilding;
  if (!building_ && copy->ActiveInHierarchy()) Activate(*copy);
  return copy;
}

void World::Destroy(SceneObject& object) {
  if (object.pendingDestroy_ || &object == missingObject_.get()) return;
  // Only the object is marked: the children that go with it are those it has at the end of the
  // frame, so one moved out in time stays (and can still be destroyed on its own).
  object.pendingDestroy_ = true;
  destroyQueue_.emplace_back(&object);
}

void World::Destroy(Behaviour& behaviour) {
  if (behaviour.pendingDestroy_ || !ResolveBehaviour(behaviour.id_)) return;
  behaviour.pendingDestroy_ = true;
  behaviourDestroyQueue_.emplace_back(&behaviour);
}

void World::KeepAcrossLoads(SceneObject& object) {
  object.Root().keptAcrossLoads_ = true;
}

// Ends the behaviour's routines and calls and frees its slot; every handle to it reads empty.
void World::ReleaseBehaviour(Behaviour& b) {
  if (b.object_->activeInHierarchy_) Unlist(b);
  const BehaviourHandle h(&b);
  scheduler_.StopRoutines(h);
  scheduler_.CancelAllCalls(h);
  BehaviourSlot& slot = behaviourSlots_[b.id_.index];
  slot.behaviour = nullptr;
  ++slot.generation;
  freeBehaviourSlots_.push_back(b.id_.index);
  freedSince_ = true;
}

void World::DestroyNow(SceneObject& object) {
  if (object.ActiveInHierarchy()) Deactivate(object);
  std::vector<SceneObject*> subtree{&object};
  for (size_t i = 0; i < subtree.size(); ++i) {
    subtree.insert(subtree.end(), subtree[i]->children_.begin(), subtree[i]->children_.end());
  }
  for (SceneObject* o : subtree) {
    for (const auto& b : o->behaviours_) {
      if (b->created_) b->OnDestroy();
    }
  }
  if (object.parent_) object.parent_->RemoveChild(object);
  object.parent_ = nullptr;
  // Children first, so no slot is freed while something below it still points up.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    SceneObject* o = *it;
    if (o->activeInHierarchy_) SetActiveBit(*o, false);
    for (const auto& b : o->behaviours_) ReleaseBehaviour(*b);
    freedSince_ = true;
    ObjectSlot& slot = objectSlots_[o->id_.index];
    ++slot.generation;
    freeObjectSlots_.push_back(o->id_.index);
    auto doomed = std::move(slot.object);
    doomed.reset();
  }
}

void World::FlushDestroys() {
  while (!destroyQueue_.empty() || !behaviourDestroyQueue_.empty()) {
    auto behaviours = std::exchange(behaviourDestroyQueue_, {});
    for (const BehaviourHandle& h : behaviours) {
      Behaviour* b = h.Get();
      if (!b) continue;
      RunDisabledHook(*b);
      if (b->created_) b->OnDestroy();
      ReleaseBehaviour(*b);
      auto& owned = b->object_->behaviours_;
      auto it = std::find_if(owned.begin(), owned.end(), [b](auto& p) { return p.get() == b; });
      if (!ENGINE_CHECK(it != owned.end(), "a destroyed behaviour is not on its own object")) {
        continue;
      }
      auto doomed = std::move(*it);
      owned.erase(it);
    }
    auto objects = std::exchange(destroyQueue_, {});
    for (const ObjectRef& ref : objects) {
      if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
  }
}

void World::Compact() {
  for (TaggedObjects& tagged : tagged_) tagged.Compact();
  if (!std::exchange(freedSince_, false)) return;
  const auto deadObject = [this](SlotId id) { return !ResolveObject(id); };
  const auto deadBehaviour = [this](SlotId id) { return !ResolveBehaviour(id); };
  const auto deadEntry = [this](const IndexEntry& e) { return !ResolveObject(e.id); };
  std::erase_if(objectOrder_, deadObject);
  for (auto* list : {&fixedStepHooks_, &afterFrameHooks_, &ikPassHooks_, &firstFramePending_}) {
    std::erase_if(*list, deadBehaviour);
  }
  std::erase_if(frameHooks_, [&](const FrameHook& hook) { return deadBehaviour(hook.id); });
  for (auto it = nameObjects_.begin(); it != nameObjects_.end();) {
    std::erase_if(it->second, deadEntry);
    it = it->second.empty() ? nameObjects_.erase(it) : std::next(it);
  }
}

std::vector<SceneObject*> World::Objects() const {
  std::vector<SceneObject*> out;
  out.reserve(objectOrder_.size());
  for (SlotId id : objectOrder_) {
    SceneObject* o = ResolveObject(id);
    if (o && !o->isTemplate_ && o != missingObject_.get()) {
      bool inTemplate = false;
      for (const SceneObject* p = o->parent_; p && !inTemplate; p = p->parent_)
        inTemplate = p->isTemplate_;
      if (!inTemplate) out.push_back(o);
    }
  }
  return out;
}

SceneObject* World::Find(std::string_view name) const {
  const size_t slash = name.find('/');
  auto named = nameObjects_.find(name.substr(0, slash));
  if (named == nameObjects_.end()) return nullptr;
  for (const IndexEntry& entry : named->second) {
    SceneObject* o = ResolveObject(entry.id);
    if (!o) continue;
    if (slash == std::string_view::npos) {
      if (o->ActiveInHierarchy()) return o;
      continue;
    }
    // A path starts at a root, and several roots (or deeper objects) may share its first name.
    if (o->parent_) continue;
    SceneObject* found = o->FindChild(name.substr(slash + 1));
    if (found && found->ActiveInHierarchy()) return found;
  }
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  const int id = TagId(tag);
  return id < 0 ? nullptr : tagged_[static_cast<size_t>(id)].First();
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  FindAllWithTag(tag, out);
  return out;
}

void World::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  const int id = TagId(tag);
  if (id < 0) {
    out.clear();
    return;
  }
  tagged_[static_cast<size_t>(id)].CopyTo(out);
}

int World::CountWithTag(std::string_view tag) const {
  const int id = TagId(tag);
  return id < 0 ? 0 : tagged_[static_cast<size_t>(id)].Count();
}

// --- Behaviours by type ----------------------------------------------------------------------

const std::vector<World::ListedBehaviour>& World::ListOf(std::type_index type,
                                                         bool (*holds)(const Behaviour&)) const {
  auto [at, added] = typeLists_.try_emplace(type, TypeList{holds, {}});
  std::vector<ListedBehaviour>& listed = at->second.behaviours;
  if (!added) return listed;
  // What each concrete type is in must be learnt again, this list among them.
  listsHolding_.clear();
  for (SlotId id : objectOrder_) {
    const SceneObject* o = ResolveObject(id);
    if (!o || !o->activeInHierarchy_) continue;
    for (const auto& b : o->behaviours_) {
      if (holds(*b)) listed.push_back({o->serial_, b->serial_, b.get()});
    }
  }
  return listed;
}

const std::vector<World::TypeList*>& World::ListsHolding(const Behaviour& behaviour) const {
  auto [at, added] = listsHolding_.try_emplace(typeid(behaviour));
  if (added) {
    for (auto& entry : typeLists_) {
      if (entry.second.holds(behaviour)) at->second.push_back(&entry.second);
    }
  }
  return at->second;
}

void World::List(Behaviour& b) {
  const ListedBehaviour entry{b.object_->serial_, b.serial_, &b};
  for (TypeList* list : ListsHolding(b)) {
    std::vector<ListedBehaviour>& listed = list->behaviours;
    listed.insert(std::lower_bound(listed.begin(), listed.end(), entry, ListedBefore), entry);
  }
}

void World::Unlist(Behaviour& b) {
  const ListedBehaviour entry{b.object_->serial_, b.serial_, &b};
  for (TypeList* list : ListsHolding(b)) {
    std::vector<ListedBehaviour>& listed = list->behaviours;
    const auto at = std::lower_bound(listed.begin(), listed.end(), entry, ListedBefore);
    if (at != listed.end() && at->behaviour == &b) listed.erase(at);
  }
}

// --- Messages --------------------------------------------------------------------------------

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
  for (const BehaviourHandle& h : HandlesOf(*target)) {
    Behaviour* b = h.Get();
    const TypeInfo* type = b ? registry_.Of(*b) : nullptr;
    if (type && type->name == binding.type) CallMethod(*b, binding.method, binding.arg);
  }
}

int World::CallOnAll(SceneObject& object, std::string_view method, const MethodArg& arg) {
  int calls = 0;
  const std::vector<BehaviourHandle> behaviours = HandlesOf(object);
  for (const BehaviourHandle& h : behaviours) {
    Behaviour* b = h.Get();
    const TypeInfo* type = b ? registry_.Of(*b) : nullptr;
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
  for (SceneObject* o = &object; o; o = o->parent_) chain.emplace_back(o);
  for (const ObjectRef& ref : chain) {
    if (SceneObject* o = ref.Get()) SendMessage(*o, message, arg);
  }
}

// --- Time ------------------------------------------------------------------------------------

void World::SetTimeScale(float scale) {
  scale = std::max(0.0f, scale);
  if (scale == clock_.timeScale) return;
  clock_.timeScale = scale;
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(scale));
  transcript_.Write("timescale", text);
}

void World::StartRoutine(Behaviour& owner, Routine routine) {
  if (!owner.Object().ActiveInHierarchy()) {
    LogError("a routine cannot start on '" + owner.Object().Name() + "' while it is inactive");
    return;
  }
  scheduler_.StartRoutine(BehaviourHandle(&owner), std::move(routine), clock_, inEndOfFrame_);
}

// --- Frame -----------------------------------------------------------------------------------

void World::AddSystem(Phase phase, System system) {
  systems_[static_cast<size_t>(phase)].push_back(std::move(system));
}

void World::AdoptKit(std::unique_ptr<Kit> kit, std::initializer_list<Phase> phases) {
  for (Phase phase : phases) kitPhases_[static_cast<size_t>(phase)].push_back(kit.get());
  kits_.push_back(std::move(kit));
}

void World::RunSystems(Phase phase) {
  const auto at = static_cast<size_t>(phase);
  // By index: a kit or system may add another (made on first use), which joins the next frame.
  const std::vector<Kit*>& kits = kitPhases_[at];
  const size_t kitCount = kits.size();
  for (size_t i = 0; i < kitCount; ++i) kits[i]->RunPhase(phase);
  std::deque<System>& systems = systems_[at];
  const size_t count = systems.size();
  for (size_t i = 0; i < count; ++i) systems[i]();
}

template <class Hook>
void World::RunHook(const std::vector<SlotId>& list, Hook hook) {
  // By index and up to the length at the start: behaviours added during the walk wait for the
  // next frame.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = ResolveBehaviour(list[i]);
    if (b && b->RunsHooks()) hook(*b);
  }
}

void World::RunFrameHooks() {
  // As RunHook, but each stretch of behaviours of one type, gathered a few dozen at a time, goes
  // to that type's own loop, which checks each just before its call (FrameHookLoop). Nothing is
  // freed during the walk, so what was gathered stays there.
  constexpr size_t kStretch = 64;
  std::array<Behaviour*, kStretch> stretch;
  const size_t count = frameHooks_.size();
  size_t i = 0;
  while (i < count) {
    const FrameRun run = frameHooks_[i].run;
    size_t gathered = 0;
    for (; i < count && gathered < kStretch && frameHooks_[i].run == run; ++i) {
      if (Behaviour* b = ResolveBehaviour(frameHooks_[i].id)) stretch[gathered++] = b;
    }
    run(stretch.data(), stretch.data() + gathered);
  }
}

void World::RunIkPass(const std::function<bool(const SceneObject&)>& animated) {
  RunHook(ikPassHooks_, [&animated](Behaviour& b) {
    if (animated(b.Object())) b.OnIkPass(0);
  });
}

void World::RunFixedSteps() {
  constexpr int kMaxSteps = static_cast<int>(Clock::kMaxRealDelta / Clock::kFixedDelta) + 1;
  const float frameDelta = clock_.delta;
  int steps = 0;
  while (clock_.fixedTime + Clock::kFixedDelta <= clock_.time + 1e-9) {
    if (++steps > kMaxSteps) {
      clock_.fixedTime = clock_.time;  // a very high time scale drops steps rather than spiral
      break;
    }
    clock_.fixedTime += Clock::kFixedDelta;
    clock_.inFixedStep = true;
    clock_.delta = Clock::kFixedDelta;
    RunHook(fixedStepHooks_, [](Behaviour& b) { b.OnFixedStep(); });
    RunSystems(Phase::FixedStep);
    clock_.inFixedStep = false;
    clock_.delta = frameDelta;
  }
}

void World::RunFirstFrameHooks() {
  const size_t count = firstFramePending_.size();
  bool anyStarted = false;
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = ResolveBehaviour(firstFramePending_[i]);
    if (b && b->created_ && !b->started_ && b->ActiveAndEnabled()) {
      b->started_ = true;
      anyStarted = true;
      if (b->hooks_ & kFirstFrameHook) b->OnFirstFrame();
    }
  }
  if (!anyStarted) return;
  std::erase_if(firstFramePending_, [this](SlotId id) {
    const Behaviour* b = ResolveBehaviour(id);
    return !b || b->started_;
  });
}

// One frame, in this order (kits run in the phases they joined, then the systems added with
// AddSystem; each hook runs over the behaviours whose type has it, in creation order):
//  1. clocks: real delta (capped), scaled delta, game time, real time, smoothed delta;
//     FrameBegin systems (input edges)
//  2. fixed steps of 1/50 s of scaled time, as many as game time allows (none at time scale 0):
//     fixed hooks, then FixedStep systems (the physics step and its trigger hooks)
//  3. first-frame hooks of enabled behaviours on active objects that have not had theirs
//  4. per-frame hooks, then Frame systems (tweens)
//  5. delayed calls that are due (scaled time), then routines whose wait is over
//  6. Animation systems: the animation kit's IK pass (RunIkPass)
//  7. after-frame hooks
//  8. Draw systems
//  9. routines waiting for the end of the frame
// 10. deferred destroys, then a requested scene change
void World::Step(float realDelta) {
  realDelta = std::max(0.0f, realDelta);
  ++clock_.frame;
  clock_.realDelta = std::min(realDelta, Clock::kMaxRealDelta);
  clock_.delta = clock_.realDelta * clock_.timeScale;
  clock_.time += clock_.delta;
  clock_.realTime += realDelta;
  clock_.smoothDelta = clock_.frame == 1
                           ? clock_.delta
                           : clock_.smoothDelta + (clock_.delta - clock_.smoothDelta) * 0.2f;
  RunSystems(Phase::FrameBegin);

  RunFixedSteps();
  RunFirstFrameHooks();
  RunFrameHooks();
  RunSystems(Phase::Frame);

  scheduler_.RunDueCalls(
      clock_.time, [this](Behaviour& b, const std::string& method) { CallMethod(b, method); });
  scheduler_.ResumeWaiting(clock_);

  RunSystems(Phase::Animation);
  RunHook(afterFrameHooks_, [](Behaviour& b) { b.OnAfterFrame(); });
  RunSystems(Phase::Draw);

  inEndOfFrame_ = true;
  scheduler_.ResumeEndOfFrame(clock_);
  inEndOfFrame_ = false;

  FlushDestroys();
  AdvanceSceneLoad();
  Compact();
}

void World::PassRealTime(float realDelta) {
  clock_.realTime += std::max(0.0f, realDelta);
}

}  // namespace engine
