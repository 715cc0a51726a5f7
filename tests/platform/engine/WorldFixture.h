#pragma once

// A world stepped at a fixed 1/60 s, a scene source whose scenes are lambdas, and a behaviour
// that writes every hook it receives to one shared log, so a test can read the order of events.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/World.h"

namespace engine {

// Lines such as "Obj.OnCreate", in the order they happened.
using HookLog = std::vector<std::string>;

// Writes "<label or object name>.<hook>" to the world's HookLog for every hook and bound method.
class Recorder : public Behaviour {
 public:
  // Fields, so copies and the registry have something to carry.
  int hits = 0;
  std::string label;  // replaces the object's name in the log when set
  ObjectRef target;
  Ref<Recorder> partner;
  std::vector<ObjectRef> targets;
  TemplateRef spawn;
  // Off unless a test counts them: at 60 frames a second most frames hold one fixed step.
  bool noteFixedSteps = false;

  // Runs after each line is written, so a test can act in the middle of a frame.
  std::function<void(Recorder&, std::string_view hook)> onHook;

  void OnCreate() override { Note("OnCreate"); }
  void OnEnabled() override { Note("OnEnabled"); }
  void OnDisabled() override { Note("OnDisabled"); }
  void OnFirstFrame() override { Note("OnFirstFrame"); }
  void OnFrame() override { Note("OnFrame"); }
  void OnAfterFrame() override { Note("OnAfterFrame"); }
  void OnFixedStep() override {
    if (noteFixedSteps) Note("OnFixedStep");
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnIkPass(int /*layer*/) override { Note("OnIkPass"); }

  // Bound methods.
  void Ping() { Note("Ping"); }
  void Pong() { Note("Pong"); }
  void Count(int n) {
    hits += n;
    Note("Count(" + std::to_string(n) + ")");
  }

  void Note(std::string_view what) {
    if (HookLog* log = GetWorld().Service<HookLog>()) {
      log->push_back((label.empty() ? Object().Name() : label) + "." + std::string(what));
    }
    if (onHook) onHook(*this, what);
  }
};

// A second type binding one of the same messages, to show a message reaches every type.
class Listener : public Behaviour {
 public:
  void Ping() { GetWorld().Service<HookLog>()->push_back(Object().Name() + ".Listener.Ping"); }
};

inline void RegisterTestTypes(TypeRegistry& registry) {
  registry.Add<Recorder>("Recorder")
      .Field("hits", &Recorder::hits)
      .Field("label", &Recorder::label)
      .Field("target", &Recorder::target)
      .Field("partner", &Recorder::partner)
      .Field("targets", &Recorder::targets)
      .Field("spawn", &Recorder::spawn)
      .Method("Ping", &Recorder::Ping)
      .Method("Pong", &Recorder::Pong)
      .Method("Count", &Recorder::Count);
  registry.Add<Listener>("Listener").Method("Ping", &Listener::Ping);
}

// What a test routine waits for before each line it writes.
enum class WaitFor { NextFrame, EndOfFrame, ScaledSeconds, RealSeconds };

// Waits, then writes "<object>.<line>", `times` times (forever when negative).
inline Routine NoteAfter(Recorder& self, WaitFor wait, float seconds, std::string line,
                         int times = 1) {
  for (int i = 0; times < 0 || i < times; ++i) {
    switch (wait) {
      case WaitFor::NextFrame:
        co_await NextFrame();
        break;
      case WaitFor::EndOfFrame:
        co_await EndOfFrame();
        break;
      case WaitFor::ScaledSeconds:
        co_await Seconds(seconds);
        break;
      case WaitFor::RealSeconds:
        co_await RealSeconds(seconds);
        break;
    }
    self.Note(line);
  }
}

// Scenes made by lambdas, in build-list order of Add.
class TestScenes : public SceneSource {
 public:
  using Builder = std::function<void(World&)>;

  explicit TestScenes(HookLog& log) : log_(log) {}

  void Add(std::string name, Builder build) {
    buildList_.push_back(name);
    scenes_[std::move(name)] = std::move(build);
  }
  const std::vector<std::string>& BuildList() const override { return buildList_; }
  void Build(World& world, const std::string& scene) override {
    log_.push_back("build " + scene);
    scenes_.at(scene)(world);
  }

 private:
  HookLog& log_;
  std::vector<std::string> buildList_;
  std::map<std::string, Builder> scenes_;
};

class WorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr uint32_t kSeed = 1234;

  WorldTest() {
    world.Provide<HookLog>(&log);
    world.SetErrorSink([this](std::string_view line) { errors.emplace_back(line); });
    world.SetSceneSource(&scenes);
  }

  // Every error line must be expected by the test that caused it.
  void TearDown() override {
    for (const std::string& line : errors) ADD_FAILURE() << "unexpected error line: " << line;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // Named apart from the engine's Seconds wait, which tests also use.
  void RunSeconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
  // Runs one frame and returns the lines written since the last Take.
  HookLog Frame() {
    world.Step(kFrame);
    return Take();
  }
  HookLog Take() { return std::exchange(log, {}); }
  std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }

  // An object with a Recorder.
  SceneObject& Make(std::string name, SceneObject* parent = nullptr) {
    SceneObject& object = world.CreateObject(std::move(name), parent);
    object.Add<Recorder>();
    return object;
  }
  static Recorder& Rec(SceneObject& object) { return *object.Get<Recorder>(); }

  static int Count(const HookLog& lines, std::string_view line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  static bool Has(const HookLog& lines, std::string_view line) { return Count(lines, line) > 0; }
  // Position of `line` in `lines`, or -1.
  static int IndexOf(const HookLog& lines, std::string_view line) {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }

  HookLog log;
  std::vector<std::string> errors;
  TypeRegistry registry = [] {
    TypeRegistry r;
    RegisterTestTypes(r);
    return r;
  }();
  TestScenes scenes{log};
  World world{registry, kSeed};
};

}  // namespace engine
