#include <benchmark/benchmark.h>

#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"

namespace {

// A level keeps a few hundred decorative spins and bobs going for its whole life, so stepping
// them is paid every frame.
void BM_StepFrameWithTweens(benchmark::State& state) {
  engine::TypeRegistry registry;
  engine::World world(registry);
  tween::Tweens& tweens = tween::Tweens::Add(world);
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject& object = world.CreateObject("Spinner");
    if (i % 2 == 0) {
      tweens.RotateTo(object, {{"y", 100080}, {"speed", 55}, {"loopType", "loop"}});
    } else {
      tweens.MoveTo(object, {{"y", 0.1}, {"time", 1}, {"islocal", true}, {"loopType", "pingPong"}});
    }
  }
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepFrameWithTweens)->Arg(10)->Arg(100)->Arg(1000);

// Starting a tween from a table of named parameters, as the effects and cut-scenes do.
void BM_StartTweenFromTable(benchmark::State& state) {
  engine::TypeRegistry registry;
  engine::World world(registry);
  tween::Tweens& tweens = tween::Tweens::Add(world);
  engine::SceneObject& object = world.CreateObject("Part");
  for (auto _ : state) {
    tweens.MoveTo(object, {{"x", 1}, {"time", 1}, {"delay", 1.8}, {"easeType", "easeOutSine"}});
    tweens.Stop(object);
    world.Step(0.0f);  // drops the stopped tween
  }
}
BENCHMARK(BM_StartTweenFromTable);

// A tween that begins ends the one already on its property, so beginning looks through the
// world's tweens: started among a level's worth of spins, as a re-enabled gun spin is.
void BM_ReplaceTweenAmongMany(benchmark::State& state) {
  engine::TypeRegistry registry;
  engine::World world(registry);
  tween::Tweens& tweens = tween::Tweens::Add(world);
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject& spinner = world.CreateObject("Spinner");
    tweens.RotateTo(spinner, {{"y", 100080}, {"speed", 55}, {"loopType", "loop"}});
    tweens.Pause(spinner);  // held, so the frame below costs little beside the replacing
  }
  engine::SceneObject& gun = world.CreateObject("Gun");
  for (auto _ : state) {
    tweens.RotateTo(gun, {{"y", -150000}, {"speed", 40}, {"islocal", true}, {"loopType", "loop"}});
    world.Step(0.0f);  // drops the replaced spin
  }
}
BENCHMARK(BM_ReplaceTweenAmongMany)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
