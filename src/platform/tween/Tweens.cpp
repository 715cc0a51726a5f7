#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/engine/Check.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/graphics/Renderer.h"

namespace tween {

struct Tweens::Tween {
  // One material of one renderer that a fade-to changes, with its alpha when the fade began.
  struct Faded {
    engine::Ref<graphics::Renderer> renderer;
    size_t material = 0;
    float from = 1.0f;
  };

  Kind kind = Kind::Move;
  engine::ObjectRef target;
  Options options;
  uint64_t madeInFrame = 0;
  double elapsed = 0.0;  // s of scaled time stepped so far, the delay included
  bool begun = false;    // the starting values are taken
  bool paused = false;
  bool ended = false;
  double duration = 0.0;  // s, once begun
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  std::vector<Faded> faded;
};

namespace {

std::vector<graphics::Renderer*> RenderersOf(engine::SceneObject& object, bool includeChildren) {
  if (includeChildren) return object.GetAllInChildren<graphics::Renderer>(true);
  std::vector<graphics::Renderer*> out;
  for (const auto& b : object.Behaviours()) {
    if (auto* renderer = dynamic_cast<graphics::Renderer*>(b.get())) out.push_back(renderer);
  }
  return out;
}

// Degrees in (-180, 180].
float Signed(float degrees) {
  const float wrapped = engine::WrapDegrees(degrees);
  return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

glm::vec3 Signed(glm::vec3 degrees) {
  return {Signed(degrees.x), Signed(degrees.y), Signed(degrees.z)};
}

// A pose has two sets of Euler angles, (x, y, z) and (180 - x, y + 180, z + 180), each up to whole
// turns, and the x spin of one runs the other way round. The start of a rotation is the set
// nearest no turn at all, each angle within half a turn, so that a spin goes the way and the
// distance its target says whatever way the pose was made.
glm::vec3 StartAngles(const glm::quat& rotation) {
  const glm::vec3 read = engine::QuatToEuler(rotation);
  const glm::vec3 one = Signed(read);
  const glm::vec3 other = Signed(glm::vec3(180.0f - read.x, read.y + 180.0f, read.z + 180.0f));
  const auto turn = [](glm::vec3 e) { return std::abs(e.x) + std::abs(e.y) + std::abs(e.z); };
  return turn(one) <= turn(other) ? one : other;
}

glm::vec3 Read(Kind kind, const engine::Transform& transform, bool local) {
  switch (kind) {
    case Kind::Move:
      return local ? transform.LocalPosition() : transform.Position();
    case Kind::Rotate:
      return StartAngles(local ? transform.LocalRotation() : transform.Rotation());
    case Kind::Scale:
      return transform.LocalScale();
    case Kind::Fade:
      break;
  }
  return glm::vec3(0.0f);
}

void Write(Kind kind, engine::Transform& transform, bool local, glm::vec3 value) {
  switch (kind) {
    case Kind::Move:
      local ? transform.SetLocalPosition(value) : transform.SetPosition(value);
      break;
    case Kind::Rotate:
      local ? transform.SetLocalEulerAngles(value) : transform.SetEulerAngles(value);
      break;
    case Kind::Scale:
      transform.SetLocalScale(value);
      break;
    case Kind::Fade:
      break;
  }
}

struct Progress {
  float fraction;  // of the way from start to target, before easing
  bool ended;
};

// Where a tween stands `run` seconds after its delay.
Progress ProgressAt(Loop loop, double run, double duration) {
  if (duration <= 0.0) return {1.0f, loop == Loop::None};
  switch (loop) {
    case Loop::None:
      if (run >= duration) return {1.0f, true};
      return {static_cast<float>(run / duration), false};
    case Loop::Restart:
      return {static_cast<float>(std::fmod(run, duration) / duration), false};
    case Loop::PingPong: {
      const double cycle = std::fmod(run, 2.0 * duration);
      const double out = cycle <= duration ? cycle : 2.0 * duration - cycle;
      return {static_cast<float>(out / duration), false};
    }
  }
  return {1.0f, true};
}

}  // namespace

Tweens& Tweens::Add(engine::World& world) {
  return world.AddKit<Tweens>({engine::Phase::Frame});
}

Tweens& Tweens::Of(engine::World& world) {
  Tweens* kit = world.Service<Tweens>();
  // Reported, then made: the caller carries on.
  return ENGINE_CHECK(kit, "a world without its tweens: kits::AddKits makes every kit")
             ? *kit
             : Add(world);
}

Tweens::Tweens(engine::World& world) : world_(world) {}

void Tweens::RunPhase(engine::Phase /*phase*/) {
  Step();
}

// Runs while the world is being torn down: touches nothing of it.
Tweens::~Tweens() = default;

bool Tweens::MoveTo(engine::SceneObject& o, const Params& p) {
  return Start(Kind::Move, o, p);
}
bool Tweens::MoveTo(engine::SceneObject& o, const Options& p) {
  return Start(Kind::Move, o, p);
}
bool Tweens::RotateTo(engine::SceneObject& o, const Params& p) {
  return Start(Kind::Rotate, o, p);
}
bool Tweens::RotateTo(engine::SceneObject& o, const Options& p) {
  return Start(Kind::Rotate, o, p);
}
bool Tweens::ScaleTo(engine::SceneObject& o, const Params& p) {
  return Start(Kind::Scale, o, p);
}
bool Tweens::ScaleTo(engine::SceneObject& o, const Options& p) {
  return Start(Kind::Scale, o, p);
}
bool Tweens::FadeTo(engine::SceneObject& o, const Params& p) {
  return Start(Kind::Fade, o, p);
}
bool Tweens::FadeTo(engine::SceneObject& o, const Options& p) {
  return Start(Kind::Fade, o, p);
}

bool Tweens::FadeTo(engine::SceneObject& object, float alpha, float time) {
  Options options;
  options.alpha = alpha;
  options.time = time;
  return Start(Kind::Fade, object, options);
}

bool Tweens::Start(Kind kind, engine::SceneObject& object, const Params& params) {
  Options options;
  if (const std::string problem = ReadParams(kind, params, options); !problem.empty()) {
    world_.LogError(std::string(NameOf(kind)) + " on '" + object.Name() + "': " + problem);
    return false;
  }
  return Start(kind, object, options);
}

bool Tweens::Start(Kind kind, engine::SceneObject& object, const Options& options) {
  std::string problem = Problem(kind, options);
  if (problem.empty() && kind == Kind::Fade &&
      RenderersOf(object, options.includeChildren).empty()) {
    problem = "it has no renderer whose materials could fade";
  }
  if (!problem.empty()) {
    world_.LogError(std::string(NameOf(kind)) + " on '" + object.Name() + "': " + problem);
    return false;
  }
  auto tween = std::make_unique<Tween>();
  tween->kind = kind;
  tween->target = engine::ObjectRef(object);
  tween->options = options;
  tween->madeInFrame = world_.Time().frame;
  // Without a delay the starting values are those of the moment of the call.
  if (options.delay <= 0.0f) Begin(*tween, object);
  tweens_.push_back(std::move(tween));
  return true;
}

void Tweens::Begin(Tween& tween, engine::SceneObject& object) {
  tween.begun = true;
  // The newest tween to begin on a property owns it; one still in its delay has not begun.
  for (const auto& other : tweens_) {
    if (other.get() != &tween && other->begun && other->kind == tween.kind &&
        other->target == tween.target) {
      other->ended = true;
    }
  }
  const Options& options = tween.options;
  float distance = 0.0f;
  if (tween.kind == Kind::Fade) {
    for (graphics::Renderer* renderer : RenderersOf(object, options.includeChildren)) {
      const std::vector<graphics::Material>& materials = renderer->Materials();
      for (size_t i = 0; i < materials.size(); ++i) {
        tween.faded.push_back({engine::Ref<graphics::Renderer>(renderer), i, materials[i].Alpha()});
      }
    }
    tween.to.x = *options.alpha;
    tween.from.x = tween.faded.empty() ? tween.to.x : tween.faded.front().from;
    distance = std::abs(tween.to.x - tween.from.x);
  } else {
    tween.from = Read(tween.kind, object.GetTransform(), options.local);
    tween.to = tween.from;
    if (options.x) tween.to.x = *options.x;
    if (options.y) tween.to.y = *options.y;
    if (options.z) tween.to.z = *options.z;
    distance = glm::length(tween.to - tween.from);
  }
  tween.duration = options.speed ? distance / *options.speed : options.time;
}

void Tweens::Step() {
  const engine::Clock& clock = world_.Time();
  std::vector<std::pair<engine::ObjectRef, std::string>> completions;
  // Tweens added during the walk (by a material's listener, say) wait for the next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    if (tween.ended || tween.paused || tween.madeInFrame == clock.frame) continue;
    engine::SceneObject* object = tween.target.Get();
    if (!object) {
      tween.ended = true;
      continue;
    }
    tween.elapsed += clock.delta;
    if (tween.elapsed < tween.options.delay) continue;
    if (!tween.begun) Begin(tween, *object);
    const Progress progress =
        ProgressAt(tween.options.loop, tween.elapsed - tween.options.delay, tween.duration);
    const float eased = progress.ended ? 1.0f : Eased(tween.options.ease, progress.fraction);
    if (tween.kind == Kind::Fade) {
      for (const Tween::Faded& faded : tween.faded) {
        graphics::Renderer* renderer = faded.renderer.Get();
        if (!renderer || faded.material >= renderer->Materials().size()) continue;
        renderer->Materials()[faded.material].SetAlpha(glm::mix(faded.from, tween.to.x, eased));
      }
    } else {
      Write(tween.kind, object->GetTransform(), tween.options.local,
            glm::mix(tween.from, tween.to, eased));
    }
    if (progress.ended) {
      tween.ended = true;
      if (!tween.options.onComplete.empty()) {
        const engine::ObjectRef& callee = tween.options.onCompleteTarget.Id().generation
                                              ? tween.options.onCompleteTarget
                                              : tween.target;
        completions.emplace_back(callee, tween.options.onComplete);
      }
    }
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& tween) { return tween->ended; });

  // After the walk, so a completion call may start, stop or pause tweens freely.
  for (const auto& [callee, method] : completions) {
    engine::SceneObject* object = callee.Get();
    if (!object) continue;
    const bool bound =
        std::any_of(object->Behaviours().begin(), object->Behaviours().end(),
                    [this, &name = method](const std::unique_ptr<engine::Behaviour>& b) {
                      const engine::TypeInfo* type = world_.Registry().Of(*b);
                      return type && type->FindMethod(name);
                    });
    if (!bound) {
      world_.LogError("a tween's completion call '" + method + "' is bound by no behaviour on '" +
                      object->Name() + "'");
      continue;
    }
    world_.SendMessage(*object, method);
  }
}

void Tweens::Stop(const engine::SceneObject& object) {
  for (const auto& tween : tweens_) {
    if (tween->target.Get() == &object) tween->ended = true;
  }
}

void Tweens::Pause(const engine::SceneObject& object) {
  for (const auto& tween : tweens_) {
    if (tween->target.Get() == &object) tween->paused = true;
  }
}

void Tweens::Resume(const engine::SceneObject& object) {
  for (const auto& tween : tweens_) {
    if (tween->target.Get() == &object) tween->paused = false;
  }
}

int Tweens::Count(const engine::SceneObject& object) const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& tween) {
    return !tween->ended && tween->target.Get() == &object;
  }));
}

}  // namespace tween
