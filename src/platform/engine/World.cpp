#include "platform/engine/World.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace engine {

World::World(const TypeRegistry& registry, uint32_t seed) : registry_(registry), random_(seed) {
  detail::AddLiveWorld(this);
  // Gives tag index 0 an entry, which NewObject relies on when it files each new object under
  // tagObjects_[0].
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
  // The transcript is only the fallback: with a sink set, errors go there and are not written to
  // the transcript.
  if (errorSink_) {
    errorSink_(line);
  } else {
    transcript_.Write("log", std::string("error: ").append(line));
  }
}

void World::SetTimeScale(float scale) {
  // A negative scale becomes 0, which stops game time. The comparison that follows keeps repeated
  // settings of one value out of the transcript.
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
  // inEndOfFrame_ tells the scheduler whether the start comes from within the end-of-frame pass of
  // Step.
  scheduler_.StartRoutine(BehaviourHandle(&owner), std::move(routine), clock_, inEndOfFrame_);
}

void World::AddSystem(Phase phase, System system) {
  systems_[static_cast<size_t>(phase)].push_back(std::move(system));
}

void World::AdoptKit(std::unique_ptr<Kit> kit, std::initializer_list<Phase> phases) {
  // The phase lists hold plain pointers; kits_ owns the kit. The destructor removes kits from the
  // back, so the last adopted goes first.
  for (Phase phase : phases) kitPhases_[static_cast<size_t>(phase)].push_back(kit.get());
  kits_.push_back(std::move(kit));
}

void World::RunSystems(Phase phase) {
  const auto at = static_cast<size_t>(phase);
  // By index: a kit or system may add another (made on first use), which joins the next frame.
  const std::vector<Kit*>& kits = kitPhases_[at];
  const size_t kitCount = kits.size();
  for (size_t i = 0; i < kitCount; ++i) kits[i]->RunPhase(phase);
  // A deque keeps its elements in place when one is added at the end, so a system that adds
  // another does not move the function being run.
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
  // Whatever is less than a full step stays for later frames. With steps of 0.02, a game time of
  // 0.05 and fixedTime at 0, steps run to 0.02 and 0.04, and 0.01 carries over. The small
  // tolerance keeps rounding error from delaying a step that is due.
  while (clock_.fixedTime + Clock::kFixedDelta <= clock_.time + 1e-9) {
    if (++steps > kMaxSteps) {
      clock_.fixedTime = clock_.time;  // a very high time scale drops steps rather than spiral
      break;
    }
    clock_.fixedTime += Clock::kFixedDelta;
    clock_.inFixedStep = true;
    // During a step, hooks and systems read the fixed delta; the frame's own delta is put back
    // after each one.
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
      // Set before the hook runs and also for types without a first-frame hook, since RunHook
      // calls nothing on a behaviour that has not started.
      b->started_ = true;
      anyStarted = true;
      if (b->hooks_ & kFirstFrameHook) b->OnFirstFrame();
    }
  }
  if (!anyStarted) return;
  // Behaviours that are disabled or on inactive objects stay pending and are tried again each
  // frame.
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
