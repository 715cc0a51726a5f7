// The cost of one physics step in a busy level: a field of ground receivers, each with a box
// collider, and shots flying over it. One frame of exactly one fixed step is timed: the shots'
// sweeps (their fixed hooks), the collider sync and the Bullet step.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/GroundDamageReceiver.h"
#include "platform/weapons/GroundProjectile.h"

namespace {

constexpr float kSpacing = 4.0f;  // between receivers on the grid
constexpr int kColumns = 40;
constexpr float kShotHeight = 3.0f;  // above the receivers: the sweeps pass close but miss
constexpr float kShotSpeed = 60.0f;
constexpr int kStepsPerPass = 60;  // shots go back to the start of the field after this many

struct Level {
  Level(int receivers, int shots) {
    engine::AddRegisteredTypes(registry);
    for (int i = 0; i < receivers; ++i) {
      engine::SceneObject& o = world.CreateObject("enemy");
      o.SetTag("Enemy");
      o.GetTransform().SetPosition({static_cast<float>(i % kColumns) * kSpacing, 0.0f,
                                    static_cast<float>(i / kColumns) * kSpacing});
      o.Add<physics::BoxCollider>();
      o.Add<weapons::GroundDamageReceiver>();
    }
    engine::SceneObject& shot = world.CreateTemplate("shot");
    auto& projectile = shot.Add<weapons::GroundProjectile>();
    projectile.Speed = kShotSpeed;
    projectile.LifeTime = 1e9f;
    projectile.HitRadius = 0.2f;
    for (int i = 0; i < shots; ++i) {
      engine::SceneObject* copy = world.CreateCopy(shot, Start(i), {1, 0, 0, 0});
      flying.emplace_back(copy);
    }
    world.Step(engine::Clock::kFixedDelta);  // first-frame hooks; the shots fly from now on
  }

  static glm::vec3 Start(int i) {
    return {static_cast<float>(i % kColumns) * kSpacing + kSpacing * 0.5f, kShotHeight,
            -static_cast<float>(i / kColumns)};
  }
  void Restart() {
    for (size_t i = 0; i < flying.size(); ++i) {
      flying[i]->GetTransform().SetPosition(Start(static_cast<int>(i)));
    }
  }

  engine::TypeRegistry registry;
  engine::World world{registry, 1};
  physics::PhysicsWorld& physics = physics::PhysicsWorld::Add(world);
  std::vector<engine::ObjectRef> flying;
};

void BM_FixedStep(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int steps = 0;
  for (auto _ : state) {
    level.world.Step(engine::Clock::kFixedDelta);
    if (++steps % kStepsPerPass == 0) {
      state.PauseTiming();
      level.Restart();
      state.ResumeTiming();
    }
  }
  for (const engine::ObjectRef& shot : level.flying) {
    if (!shot) state.SkipWithError("a shot hit something: the field is laid out wrong");
  }
  state.counters["receivers"] = static_cast<double>(state.range(0));
  state.counters["shots"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_FixedStep)
    ->Args({1000, 200})
    ->Args({1000, 0})
    ->Args({0, 200})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
