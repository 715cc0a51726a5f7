// The navigation kit on a level-sized world: a 200 x 200 floor with 100 box obstacles.
//   LevelMesh:  the mesh made from the level's colliders, as on a scene's first frame ("built"),
//               or made from the tiles kept for the process ("kept").
//   CrowdFrame: one frame of N agents walking between random points (a patrol's work), a
//               sixtieth of them sent somewhere new each frame; the time is the whole frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Random.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"

namespace {

constexpr float kDelta = 1.0f / 60.0f;
constexpr float kHalfSide = 100.0f;
constexpr int kObstacleRows = 10;  // 10 x 10 boxes
constexpr uint32_t kSeed = 4321;

void Box(engine::World& world, glm::vec3 centre, glm::vec3 size) {
  engine::SceneObject& o = world.CreateObject("Block");
  o.GetTransform().SetPosition(centre);
  o.Add<physics::BoxCollider>().size = size;
}

void Level(engine::World& world) {
  Box(world, {0.0f, -0.1f, 0.0f}, {2.0f * kHalfSide, 0.2f, 2.0f * kHalfSide});
  engine::Random& rng = world.Rng();
  const float spacing = 2.0f * kHalfSide / kObstacleRows;
  for (int row = 0; row < kObstacleRows; ++row) {
    for (int column = 0; column < kObstacleRows; ++column) {
      const glm::vec3 size{rng.Range(2.0f, 8.0f), rng.Range(1.0f, 4.0f), rng.Range(2.0f, 8.0f)};
      const float x = -kHalfSide + spacing * (static_cast<float>(column) + 0.5f);
      const float z = -kHalfSide + spacing * (static_cast<float>(row) + 0.5f);
      Box(world, {x, size.y * 0.5f, z}, size);
    }
  }
}

glm::vec3 RandomPoint(engine::Random& rng) {
  return {rng.Range(-kHalfSide, kHalfSide), 1.0f, rng.Range(-kHalfSide, kHalfSide)};
}

// The level's mesh in a world of its own each time. "built": the obstacles of other sizes each
// time (a seed of its own), so the mesh is made anew; "kept": the same level each time, as each
// game session makes it again, so it gets the mesh the process keeps.
void BM_LevelMesh(benchmark::State& state, bool newLevel) {
  engine::TypeRegistry registry;
  engine::AddRegisteredTypes(registry);
  uint32_t seed = kSeed;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>(registry, newLevel ? seed++ : kSeed);
    Level(*world);
    nav::NavMesh& mesh = nav::NavMesh::Add(*world);
    state.ResumeTiming();
    mesh.Build();
    if (!mesh.HasMesh()) state.SkipWithError("no mesh was made");
  }
}
BENCHMARK_CAPTURE(BM_LevelMesh, built, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelMesh, kept, false)->Unit(benchmark::kMillisecond);

void BM_CrowdFrame(benchmark::State& state) {
  engine::TypeRegistry registry;
  engine::AddRegisteredTypes(registry);
  engine::World world(registry, kSeed);
  nav::NavMesh::Add(world);
  Level(world);
  const int count = static_cast<int>(state.range(0));
  engine::Random& rng = world.Rng();
  std::vector<nav::NavAgent*> agents;
  agents.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& o = world.CreateObject("Enemy");
    o.GetTransform().SetPosition(RandomPoint(rng));
    agents.push_back(&o.Add<nav::NavAgent>());
    agents.back()->SetDestination(RandomPoint(rng));
  }
  // The mesh is built and every first path planned before the measuring starts.
  for (int i = 0; i < 120; ++i) world.Step(kDelta);
  if (nav::NavMesh::Of(world).CrowdSize() != count) state.SkipWithError("agents off the crowd");
  size_t next = 0;
  const size_t perFrame = std::max<size_t>(1, agents.size() / 60);
  for (auto _ : state) {
    for (size_t i = 0; i < perFrame; ++i, next = (next + 1) % agents.size()) {
      agents[next]->SetDestination(RandomPoint(rng));
    }
    world.Step(kDelta);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CrowdFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
