#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneSource.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

// Owns every scene object, the clocks, the scheduler and the scenes, and runs the frame loop.
// Nothing else owns time. Main thread only.
class World {
 public:
  // Hooks for the kits, run at fixed points of the frame (see Step).
  enum class Phase {
    FrameBegin,  // before anything else: input edges are latched here
    FixedStep,   // inside each fixed step, after the behaviours' fixed hooks: physics
    Frame,       // after the per-frame hooks: tweens
    Animation,   // after delayed calls and routines: damping, then the IK pass
    Draw,        // after the after-frame hooks: the front end draws
  };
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
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // Every live object in creation order, templates excluded, active or not.
  std::vector<SceneObject*> Objects() const;
  template <class T>
  std::vector<T*> FindBehaviours() const {
    std::vector<T*> out;
    for (SceneObject* o : Objects()) {
      if (!o->ActiveInHierarchy()) continue;
      for (const auto& b : o->Behaviours()) {
        if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
      }
    }
    return out;
  }
  template <class T>
  T* FindBehaviour() const {
    auto all = FindBehaviours<T>();
    return all.empty() ? nullptr : all.front();
  }

  // --- Messages ------------------------------------------------------------------------------
  // Calls the bound method of that name on every behaviour of the object that has one; no
  // error when none has.
  void SendMessage(SceneObject& object, std::string_view message, const MethodArg& arg = {});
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
  int BuildIndexOf(std::string_view scene) const;
  // Switches at the end of the current frame. An unknown scene is an error line, no switch.
  void LoadScene(std::string_view scene);
  void LoadScene(int buildIndex);
  std::shared_ptr<const LoadOperation> LoadSceneInBackground(std::string_view scene);
  std::shared_ptr<const LoadOperation> LoadSceneInBackground(int buildIndex);
  // Builds a scene now, outside any frame: used once at start.
  void LoadSceneNow(std::string_view scene);
  // True while a scene source is building objects: creation hooks wait until it is done.
  bool Building() const { return building_; }

  // --- Frame ---------------------------------------------------------------------------------
  // Runs one frame of `realDelta` seconds (see World.cpp for the order).
  void Step(float realDelta);
  void AddSystem(Phase phase, System system);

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
  SceneObject& MissingObject() const;
  Behaviour& MissingBehaviour(std::type_index type,
                              const std::function<std::unique_ptr<Behaviour>()>& make) const;
  Behaviour& AttachBehaviour(SceneObject& object, std::unique_ptr<Behaviour> behaviour);
  void SetActive(SceneObject& object, bool active);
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

  SceneObject& NewObject(std::string name, SceneObject* parent, bool isTemplate);
  SlotId NewBehaviourSlot(Behaviour* behaviour);
  void Activate(SceneObject& object);
  void Deactivate(SceneObject& object);
  void RunCreationHooks(Behaviour& b);
  void RunFixedSteps();
  void RunFirstFrameHooks();
  template <class Hook>
  void ForEachStarted(Hook hook);
  void RunSystems(Phase phase);
  void ReleaseBehaviour(Behaviour& behaviour);
  void DestroyNow(SceneObject& object);
  void FlushDestroys();
  void AdvanceSceneLoad();
  void SwitchScene(const std::string& scene);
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
  std::vector<SlotId> objectOrder_;     // creation order of objects
  std::vector<SlotId> behaviourOrder_;  // creation order of behaviours: the hook order
  std::vector<ObjectRef> destroyQueue_;
  std::vector<BehaviourHandle> behaviourDestroyQueue_;

  std::unordered_map<Phase, std::vector<System>> systems_;
  std::unordered_map<std::type_index, void*> services_;

  SceneSource* source_ = nullptr;
  SceneInfo activeScene_;
  uint64_t sceneSerial_ = 0;
  bool building_ = false;
  std::optional<std::string> pendingScene_;
  std::shared_ptr<LoadOperation> backgroundLoad_;
  int backgroundFrames_ = 0;
  bool inEndOfFrame_ = false;

  mutable std::unique_ptr<SceneObject> missingObject_;
  mutable std::unordered_map<std::type_index, std::unique_ptr<Behaviour>> missingBehaviours_;
  mutable std::set<std::type_index> reportedMissing_;
};

}  // namespace engine
