/*
 * Resolves weak handles in two steps: the stored world must still be listed as alive, then that
 * world looks up the slot. Worlds are listed under serials from a counter that only goes up.
 * Dereferencing a handle that reaches nothing goes to its own world if that is alive, else to a
 * fallback world kept here. Assigning a handle changes its target but not the record of which
 * field holds it.
 */
#include "platform/engine/ObjectRef.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/engine/World.h"

namespace engine {

namespace detail {

namespace {
// Handles that never belonged to a world (default-constructed) still need somewhere inert to
// land when dereferenced.
World& Limbo() {
  // Declared before the world built on it, so it is also destroyed after it.
  static TypeRegistry registry;
  static World world(registry);
  // A static's initializer runs once, so the sink is installed on the first call only.
  static const bool speaks = [] {
    world.SetErrorSink([](std::string_view line) {
      std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
    });
    return true;
  }();
  (void)speaks;
  return world;
}

// Worlds alive now, with their serials. Worlds are made and destroyed on the main thread, and
// there are one or two at a time, so a short list does.
std::vector<std::pair<const World*, uint64_t>>& LiveWorlds() {
  static std::vector<std::pair<const World*, uint64_t>> live;
  return live;
}
}  // namespace

void AddLiveWorld(const World* world) {
  // Starts at 1 because SerialOf returns 0 for a null or unlisted world.
  static uint64_t nextSerial = 1;
  LiveWorlds().emplace_back(world, nextSerial++);
}

void RemoveLiveWorld(const World* world) {
  std::erase_if(LiveWorlds(), [world](const auto& entry) { return entry.first == world; });
}

uint64_t SerialOf(const World* world) {
  for (const auto& [w, serial] : LiveWorlds()) {
    if (w == world) return serial;
  }
  return 0;
}

// The pointer is compared but not dereferenced, since it may dangle. The address alone is not
// enough: a new world can be allocated where a destroyed one stood, and then only the serial, say
// 2 against 1, tells them apart.
const World* LiveWorld(const World* world, uint64_t serial) {
  if (!world) return nullptr;
  for (const auto& [w, s] : LiveWorlds()) {
    if (w == world && s == serial) return world;
  }
  return nullptr;
}

SceneObject* ResolveObject(const World* world, uint64_t serial, SlotId id) {
  const World* live = LiveWorld(world, serial);
  return live ? live->ResolveObject(id) : nullptr;
}
Behaviour* ResolveBehaviour(const World* world, uint64_t serial, SlotId id) {
  const World* live = LiveWorld(world, serial);
  return live ? live->ResolveBehaviour(id) : nullptr;
}
SceneObject& MissingObject(const World* world, const RefHolder& holder) {
  return (world ? *world : Limbo()).MissingObject(holder);
}
Behaviour& MissingBehaviour(const World* world, const RefHolder& holder, std::type_index type,
                            const std::function<std::unique_ptr<Behaviour>()>& make) {
  return (world ? *world : Limbo()).MissingBehaviour(holder, type, make);
}

}  // namespace detail

// The serial is looked up from world_, so world_ must stay declared before worldSerial_ in the
// class.
ObjectRef::ObjectRef(SceneObject* object)
    : world_(object ? &object->GetWorld() : nullptr),
      worldSerial_(detail::SerialOf(world_)),
      id_(object ? object->Id() : SlotId{}) {}

SceneObject* ObjectRef::operator->() const {
  if (SceneObject* live = Get()) return live;
  return &detail::MissingObject(GetWorld(), holder_);
}

namespace {

// Assignment that keeps the destination's holder, and its world while the new target has none.
void AssignKeepingHolder(const World*& world, uint64_t& serial, SlotId& id, RefHolder& holder,
                         const World* otherWorld, uint64_t otherSerial, SlotId otherId,
                         const RefHolder& otherHolder) {
  // A holder with a type marks a behaviour's field; a handle without one takes over everything
  // from the source, holder included.
  const bool held = holder.type != nullptr;
  if (!held) holder = otherHolder;
  id = otherId;
  // Assigning an empty handle to a field clears its id but leaves the old world, so a later call
  // through it still reports there.
  if (otherWorld || !held) {
    world = otherWorld;
    serial = otherSerial;
  }
}

template <class Handle>
void NoteHolder(Handle& handle, const World*& world, uint64_t& serial, const Behaviour& holder,
                const TypeInfo* type, uint32_t field) {
  handle = {holder.Id(), type, field};
  // A handle that already has a world keeps it, because its id means something only in that world.
  if (world == nullptr) {
    world = &holder.GetWorld();
    serial = detail::SerialOf(world);
  }
}

}  // namespace

ObjectRef& ObjectRef::operator=(const ObjectRef& other) {
  AssignKeepingHolder(world_, worldSerial_, id_, holder_, other.world_, other.worldSerial_,
                      other.id_, other.holder_);
  return *this;
}

BehaviourHandle& BehaviourHandle::operator=(const BehaviourHandle& other) {
  AssignKeepingHolder(world_, worldSerial_, id_, holder_, other.world_, other.worldSerial_,
                      other.id_, other.holder_);
  return *this;
}

void ObjectRef::SetHolder(const Behaviour& holder, const TypeInfo* type, uint32_t field) {
  NoteHolder(holder_, world_, worldSerial_, holder, type, field);
}

void BehaviourHandle::SetHolder(const Behaviour& holder, const TypeInfo* type, uint32_t field) {
  NoteHolder(holder_, world_, worldSerial_, holder, type, field);
}

BehaviourHandle::BehaviourHandle(const Behaviour* behaviour)
    : world_(behaviour ? &behaviour->GetWorld() : nullptr),
      worldSerial_(detail::SerialOf(world_)),
      id_(behaviour ? behaviour->Id() : SlotId{}) {}

}  // namespace engine
