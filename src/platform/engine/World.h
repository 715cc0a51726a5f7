#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/Kit.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneSource.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TaggedObjects.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

// Owns every scene object, the clocks, the scheduler and the scenes, and runs the frame loop.
// Nothing else owns time. Main thread only. Defined by section: the frame in World.cpp, then
// WorldCreation, WorldActivation, WorldParenting, WorldCopies, WorldDestroy, WorldFind,
// WorldMessages and WorldScenes.
class World {
 public:
  // Hooks for the kits and front ends, run at fixed points of the frame (see Step).
  using Phase = engine::Phase;
  using System = std::function<void()>;
  using ErrorSink = std::function<void(std::string_view line)>;

  // Frames a background load takes before the scene switches.
  static constexpr int kBackgroundLoadFrames = 10;

  explicit World(const TypeRegistry& registry, uint32_t seed = 0);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const TypeRegistry& Registry() const { return registry_; }

  // --- Objects -------------------------------------------------------------------------------
  // A new active object (creation hooks run when behaviours are attached).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A template: kept out of play, never active, never found; copied with CreateCopy.
  SceneObject& CreateTemplate(std::string name, SceneObject* parent = nullptr);
  // A copy of `original` and its children with copies of their behaviours; references inside
  // the copied subtree are pointed at the copies. The copy is not a template.
  SceneObject* CreateCopy(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject* CreateCopy(const SceneObject& original, glm::vec3 position,
                          const glm::quat& rotation, SceneObject* parent = nullptr);
  // Deferred to the end of the frame; until then the object is still there.
  void Destroy(SceneObject& object);
  void Destroy(Behaviour& behaviour);
  void KeepAcrossLoads(SceneObject& object);

  // Active objects only, in creation order. A name with '/' is a path from a root object.
  // Names are indexed and the active objects of each tag kept in a list: a search costs what it
  // finds, not the size of the scene.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // The same into `out` (cleared first), reusing its storage: a list kept from frame to frame
  // allocates only when the tag has more objects than ever before.
  void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
  // Calls `visit` with each active object carrying the tag, as FindAllWithTag lists them, without
  // building the list: the per-frame target searches use it. Objects `visit` deactivates or
  // retags are not visited after; those it creates or wakes may or may not be.
  template <class Visit>
  void ForEachWithTag(std::string_view tag, Visit&& visit) const;
  // How many active objects carry the tag, kept as they change: no search, no allocation.
  int CountWithTag(std::string_view tag) const;
  // Every live object in creation order, templates excluded, active or not.
  std::vector<SceneObject*> Objects() const;
  // The behaviours of type T (or derived from it) on active objects, in the creation order of
  // their objects, each object's in the order they were attached. Kept in a list per type from
  // the first search for it on: a search costs what it finds, not the size of the scene.
  template <class T>
  std::vector<T*> FindBehaviours() const {
    const std::vector<ListedBehaviour>& listed = ListOf<T>();
    std::vector<T*> out;
    out.reserve(listed.size());
    for (const ListedBehaviour& entry : listed) out.push_back(static_cast<T*>(entry.behaviour));
    return out;
  }
  template <class T>
  T* FindBehaviour() const {
    const std::vector<ListedBehaviour>& listed = ListOf<T>();
    return listed.empty() ? nullptr : static_cast<T*>(listed.front().behaviour);
  }

  // --- Messages ------------------------------------------------------------------------------
  // Calls the bound method of that name on every behaviour of the object that has one; no
  // error when none has.
  void SendMessage(SceneObject& object, std::string_view message, const MethodArg& arg = {});
  // The same whether or not the object is active; returns how many calls were made.
  int CallOnAll(SceneObject& object, std::string_view method, const MethodArg& arg = {});
  // The same on the object, then on each parent in turn.
  void SendMessageUpwards(SceneObject& object, std::string_view message, const MethodArg& arg = {});
  // Calls one bound method by name; false (with an error line) when the type has none by that
  // name or the argument does not fit.
  bool CallMethod(Behaviour& behaviour, std::string_view method, const MethodArg& arg = {});
  // Calls a designer's binding on every behaviour of its type on the target; an error line when
  // the target is gone.
  void Invoke(const CallBinding& binding);

  // --- Time ----------------------------------------------------------------------------------
  const Clock& Time() const { return clock_; }
  void SetTimeScale(float scale);
  Random& Rng() { return random_; }
  Scheduler& GetScheduler() { return scheduler_; }

  // --- Scenes --------------------------------------------------------------------------------
  void SetSceneSource(SceneSource* source) { source_ = source; }
  const SceneInfo& ActiveScene() const { return activeScene_; }
  // Counts scene loads, a reload of the same scene too: what was built for a scene is stale
  // once this moves on.
  uint64_t SceneLoads() const { return sceneSerial_; }
  int BuildIndexOf(std::string_view scene) const;
  // Switches at the end of the current frame. An unknown scene is an error line, no switch.
  void LoadScene(std::string_view scene);
  void LoadScene(int buildIndex);
  std::shared_ptr<const LoadOperation> LoadSceneInBackground(std::string_view scene);
  std::shared_ptr<const LoadOperation> LoadSceneInBackground(int buildIndex);
  // Builds a scene now, outside any frame: used once at start.
  void LoadSceneNow(std::string_view scene);

  // --- Frame ---------------------------------------------------------------------------------
  // Runs one frame of `realDelta` seconds (see World.cpp for the order).
  void Step(float realDelta);
  // The app is in the background (a full-screen ad covers it): `realDelta` seconds of real time
  // pass and no frame runs, so no game time, physics, hooks or routines. A routine whose real
  // wait ran out meanwhile goes on in the next Step.
  void PassRealTime(float realDelta);
  void AddSystem(Phase phase, System system);
  // The inverse-kinematics pass, for the animation kit in the Animation phase: the IK hook of
  // every behaviour that has one, in creation order, on the objects `animated` accepts (those
  // whose animation controller is enabled).
  void RunIkPass(const std::function<bool(const SceneObject&)>& animated);
  // Makes a kit the world owns: K(world, args...), run in `phases` (see Kit) and found with
  // Service<K>() like any service.
  template <class K, class... Args>
  K& AddKit(std::initializer_list<Phase> phases, Args&&... args) {
    auto kit = std::make_unique<K>(*this, std::forward<Args>(args)...);
    K& made = *kit;
    Provide<K>(&made);
    AdoptKit(std::move(kit), phases);
    return made;
  }

  // --- Services ------------------------------------------------------------------------------
  // Kits and devices the app plugs in (not owned); behaviours look them up by type.
  template <class S>
  void Provide(S* service) {
    services_[typeid(S)] = service;
  }
  template <class S>
  S* Service() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second);
  }

  Transcript& GetTranscript() { return transcript_; }
  void SetErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }
  void LogError(std::string_view line) const;

  // --- Used by behaviours, objects and handles -----------------------------------------------
  SceneObject* ResolveObject(SlotId id) const;
  Behaviour* ResolveBehaviour(SlotId id) const;
  // The inert stand-ins a call through a handle to nothing lands on; each call is reported with
  // the holder of the handle and the type it should have reached.
  SceneObject& MissingObject(const RefHolder& holder) const;
  Behaviour& MissingBehaviour(const RefHolder& holder, std::type_index type,
                              const std::function<std::unique_ptr<Behaviour>()>& make) const;
  Behaviour& AttachBehaviour(SceneObject& object, std::unique_ptr<Behaviour> behaviour,
                             HookSet hooks = kAllHooks, FrameRun frameRun = nullptr);
  void SetActive(SceneObject& object, bool active);
  void Rename(SceneObject& object, std::string name);
  void Retag(SceneObject& object, std::string_view tag);
  const std::string& TagName(int tagId) const { return tagNames_[static_cast<size_t>(tagId)]; }
  void SetEnabled(Behaviour& behaviour, bool enabled);
  void SetParent(SceneObject& child, SceneObject* parent, bool keepWorldPose);
  void StartRoutine(Behaviour& owner, Routine routine);

 private:
  struct ObjectSlot {
    std::unique_ptr<SceneObject> object;
    uint32_t generation = 1;
  };
  struct BehaviourSlot {
    Behaviour* behaviour = nullptr;
    uint32_t generation = 1;
  };
  struct FrameHook {
    SlotId id;
    FrameRun run;  // the loop for the behaviour's type
  };
  // One object in a name index: lists are kept in creation order.
  struct IndexEntry {
    uint64_t serial;
    SlotId id;
  };
  using ObjectIndex = std::vector<IndexEntry>;
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;
  // One behaviour in a per-type list, ordered as FindBehaviours gives them.
  struct ListedBehaviour {
    uint64_t objectSerial;
    uint64_t serial;
    Behaviour* behaviour;
  };
  static bool ListedBefore(const ListedBehaviour& a, const ListedBehaviour& b) {
    return std::tie(a.objectSerial, a.serial) < std::tie(b.objectSerial, b.serial);
  }
  struct TypeList {
    bool (*holds)(const Behaviour&);  // whether a behaviour belongs in the list
    std::vector<ListedBehaviour> behaviours;
  };
  template <class T>
  static bool IsA(const Behaviour& b) {
    return dynamic_cast<const T*>(&b) != nullptr;
  }
  template <class T>
  const std::vector<ListedBehaviour>& ListOf() const {
    static_assert(std::is_base_of_v<Behaviour, T>, "FindBehaviours lists behaviours");
    return ListOf(typeid(T), &IsA<T>);
  }
  // The list of a searched type, made by one walk over the scene at its first search.
  const std::vector<ListedBehaviour>& ListOf(std::type_index type,
                                             bool (*holds)(const Behaviour&)) const;
  // The lists a behaviour of this concrete type belongs in.
  const std::vector<TypeList*>& ListsHolding(const Behaviour& behaviour) const;
  // Adds to or takes from the lists of its type a behaviour whose object became active or not.
  void List(Behaviour& behaviour);
  void Unlist(Behaviour& behaviour);

  SceneObject& NewObject(std::string name, SceneObject* parent, bool isTemplate);
  SlotId NewBehaviourSlot(Behaviour* behaviour);
  void Activate(SceneObject& object);
  void Deactivate(SceneObject& object);
  // Brings the active-in-hierarchy bits of `object` and below up to date after a change of an
  // active flag or a parent, and the active objects per tag with them.
  void RefreshActiveBits(SceneObject& object);
  void SetActiveBit(SceneObject& object, bool active);
  int TagId(std::string_view tag) const;
  TaggedObjects& WithTag(int tagId) { return tagged_[static_cast<size_t>(tagId)]; }
  int InternTag(std::string_view tag);
  void Index(ObjectIndex& index, const SceneObject& object);
  void Unindex(ObjectIndex& index, const SceneObject& object);
  // Takes the object out of the index of its name (a no-op if it is not there).
  void Unname(const SceneObject& object);
  void ListHooks(Behaviour& behaviour, FrameRun frameRun);
  void AdoptKit(std::unique_ptr<Kit> kit, std::initializer_list<Phase> phases);
  void RunCreationHooks(Behaviour& b);
  void RunDisabledHook(Behaviour& b);
  void RunFixedSteps();
  void RunFirstFrameHooks();
  template <class Hook>
  void RunHook(const std::vector<SlotId>& list, Hook hook);
  void RunFrameHooks();
  void RunSystems(Phase phase);
  void ReleaseBehaviour(Behaviour& behaviour);
  void DestroyNow(SceneObject& object);
  void FlushDestroys();
  void AdvanceSceneLoad();
  void SwitchScene(const std::string& scene);
  // Drops the index entries of what the last destroys freed, and the holes in the tag lists.
  void Compact();
  SceneObject* CopySubtree(const SceneObject& original, SceneObject* parent,
                           std::vector<std::pair<const SceneObject*, SceneObject*>>& objects,
                           std::vector<std::pair<const Behaviour*, Behaviour*>>& behaviours);

  const TypeRegistry& registry_;
  Clock clock_;
  Random random_;
  Scheduler scheduler_;
  Transcript transcript_;
  ErrorSink errorSink_;

  std::vector<ObjectSlot> objectSlots_;
  std::vector<uint32_t> freeObjectSlots_;
  std::vector<BehaviourSlot> behaviourSlots_;
  std::vector<uint32_t> freeBehaviourSlots_;
  std::vector<SlotId> objectOrder_;  // creation order of objects
  uint64_t nextObjectSerial_ = 1;
  // Behaviours with each hook, in creation order (the hook order); first-frame hooks owed.
  std::vector<SlotId> fixedStepHooks_;
  std::vector<FrameHook> frameHooks_;
  std::vector<SlotId> afterFrameHooks_;
  std::vector<SlotId> ikPassHooks_;
  std::vector<SlotId> firstFramePending_;
  std::vector<ObjectRef> destroyQueue_;
  std::vector<BehaviourHandle> behaviourDestroyQueue_;
  bool freedSince_ = false;  // a destroy freed slots since the last Compact

  // Tags by id and the active objects carrying each, both deques so that what was handed out
  // stays put as tags are added (a name given out, a list a ForEachWithTag walk is on while its
  // visit retags an object to a new tag); objects by name.
  std::deque<std::string> tagNames_;
  StringMap<int> tagIds_;
  std::deque<TaggedObjects> tagged_;
  StringMap<ObjectIndex> nameObjects_;
  // Behaviours on active objects by searched type (nodes: a list stays put as others join), and
  // the lists each concrete type is in, learnt from its first behaviour listed.
  uint64_t nextBehaviourSerial_ = 1;
  mutable std::unordered_map<std::type_index, TypeList> typeLists_;
  mutable std::unordered_map<std::type_index, std::vector<TypeList*>> listsHolding_;

  // A deque: a system may add another while it runs, without moving the one running.
  std::array<std::deque<System>, kPhaseCount> systems_;
  std::array<std::vector<Kit*>, kPhaseCount> kitPhases_;
  std::vector<std::unique_ptr<Kit>> kits_;
  std::unordered_map<std::type_index, void*> services_;

  SceneSource* source_ = nullptr;
  SceneInfo activeScene_;
  uint64_t sceneSerial_ = 0;
  bool building_ = false;
  std::optional<std::string> pendingScene_;
  std::shared_ptr<LoadOperation> backgroundLoad_;
  int backgroundFrames_ = 0;
  bool inEndOfFrame_ = false;

  SceneObject& MissingObjectStandIn() const;
  void ReportUnreachable(const RefHolder& holder, std::string_view target) const;

  mutable std::unique_ptr<SceneObject> missingObject_;
  mutable std::unordered_map<std::type_index, std::unique_ptr<Behaviour>> missingBehaviours_;
};

template <class Visit>
void World::ForEachWithTag(std::string_view tag, Visit&& visit) const {
  const int id = TagId(tag);
  if (id >= 0) tagged_[static_cast<size_t>(id)].ForEach(visit);
}

}  // namespace engine
