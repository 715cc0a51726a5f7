#include "platform/engine/World.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Check.h"

namespace engine {

// Destroying objects and behaviours at the end of the frame, and compacting what they leave.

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
    // Straight out of its name's index: Compact need not walk every name for the dead.
    Unname(*o);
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
  std::erase_if(objectOrder_, deadObject);
  for (auto* list : {&fixedStepHooks_, &afterFrameHooks_, &ikPassHooks_, &firstFramePending_}) {
    std::erase_if(*list, deadBehaviour);
  }
  std::erase_if(frameHooks_, [&](const FrameHook& hook) { return deadBehaviour(hook.id); });
}

}  // namespace engine
