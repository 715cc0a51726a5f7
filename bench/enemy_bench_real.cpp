// The game's own enemies at scale, through the engine alone (there is no plain twin of a crowd
// on a navigation mesh): N soldiers as the level scenes make them (a navigation agent steered by
// the crowd, the walking and standing patrol, the seeker every 5th frame, aim-and-fire with a
// launcher that is off until an attack, an animation controller), one turret for every ten
// soldiers, and three reinforcement spawners counting the "Enemy" tag every frame, among box
// pillars on a floor that the mesh is built from. The hero runs a circle through the middle,
// so the soldiers near him chase and fire and the turrets near him turn and fire. With mesh:0
// the same level has no floor and no pillars, so no mesh and no crowd: the agents head straight
// for their destinations, which leaves the game's behaviours and the engine.
//
// It reports the frame in µs ("frame_us", also the time column), µs per enemy per frame
// ("us_per_enemy"), and how many soldiers were attacking at the end ("attacking").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "enemies/AILookUpdated.h"
#include "enemies/ArmedSeeker.h"
#include "enemies/MyEnemySpawner.h"
#include "enemies/Patrolling.h"
#include "platform/anim/AnimationController.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/kits/Kits.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/AimAndFire.h"
#include "platform/weapons/GroundProjectile.h"
#include "platform/weapons/Launcher.h"

// Named, not anonymous: the unity build puts this file beside enemy_bench.cpp.
namespace real_enemies {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;  // the mesh is built on the first, the crowd settles
constexpr int kMeasuredFrames = 300;
constexpr uint32_t kSeed = 12345;
constexpr int kSpawners = 3;
constexpr int kSoldiersPerTurret = 10;
constexpr int kWaypoints = 16;
constexpr const char* kEnemyTag = "Enemy";
constexpr float kDensityArena = 50.0f;  // half side holding 1,000 soldiers; more get more room
constexpr float kPillarSpacing = 10.0f;
constexpr glm::vec3 kPillarSize{2.0f, 3.0f, 2.0f};
constexpr float kStand = 1.0f;  // a figure's centre above the floor
constexpr float kHeroCircle = 20.0f;
constexpr float kHeroAngularSpeed = 0.3f;  // radians per second

float HalfSide(int soldiers) {
  return kDensityArena * std::max(1.0f, std::sqrt(static_cast<float>(soldiers) / 1000.0f));
}

class HeroRunner : public engine::Behaviour {
 public:
  void OnFrame() override {
    angle_ += kHeroAngularSpeed * GetWorld().Time().delta;
    GetTransform().SetPosition(
        {kHeroCircle * std::cos(angle_), kStand, kHeroCircle * std::sin(angle_)});
  }

 private:
  float angle_ = 0.0f;
};

class Level {
 public:
  // Without `mesh` the level has no static colliders, so no mesh: the agents head straight for
  // their destinations, and what is left is the cost of the game's behaviours and the engine.
  Level(int soldiers, bool mesh) : half_(HalfSide(soldiers)) {
    engine::AddRegisteredTypes(registry_);
    kits::AddKits(world_);
    nav::NavMesh::Of(world_).Settings().maxAgents = soldiers + 16;
    if (mesh) {
      Box("Floor", {0.0f, -0.1f, 0.0f}, {2.0f * half_ + 10.0f, 0.2f, 2.0f * half_ + 10.0f});
      for (float x = -half_ + kPillarSpacing / 2; x < half_; x += kPillarSpacing) {
        for (float z = -half_ + kPillarSpacing / 2; z < half_; z += kPillarSpacing) {
          Box("Pillar", {x, kPillarSize.y / 2.0f, z}, kPillarSize);
        }
      }
    }
    engine::SceneObject& hero = world_.CreateObject("Player");
    hero.SetTag("Player");
    hero.Add<HeroRunner>();
    MakeWaypoints();
    bullet_ = &world_.CreateTemplate("Bullet");
    auto& shot = bullet_->Add<weapons::GroundProjectile>();
    shot.Speed = 60.0f;
    shot.LifeTime = 0.5f;
    shot.IgnoreTag = {kEnemyTag};
    engine::SceneObject& soldier = Soldier(world_.CreateTemplate("Soldier"));
    for (int i = 0; i < soldiers; ++i) {
      engine::SceneObject* copy = world_.CreateCopy(soldier, OpenPoint(), {1.0f, 0.0f, 0.0f, 0.0f});
      copy->SetTag(kEnemyTag);
    }
    for (int i = 0; i < soldiers / kSoldiersPerTurret; ++i) Turret(OpenPoint());
    engine::SceneObject& spawnPoint = world_.CreateObject("SpawnPoint");
    spawnPoint.GetTransform().SetPosition(OpenPoint());
    for (int i = 0; i < kSpawners; ++i) {
      auto& spawner = world_.CreateObject("Reinforcements").Add<game::MyEnemySpawner>();
      spawner.Objectman = {engine::TemplateRef(&soldier)};
      spawner.positions = {engine::ObjectRef(&spawnPoint)};
      spawner.enemyCount = soldiers;  // all alive: they count and never send one
    }
  }

  void Frame() { world_.Step(kFrame); }
  int Enemies() const { return world_.CountWithTag(kEnemyTag); }
  int Crowd() { return nav::NavMesh::Of(world_).CrowdSize(); }
  int Attacking() const {
    int attacking = 0;
    for (engine::SceneObject* o : world_.FindAllWithTag(kEnemyTag)) {
      attacking += o->Get<game::CheckEnemyDistance>()->once;
    }
    return attacking;
  }

 private:
  void Box(const char* name, glm::vec3 centre, glm::vec3 size) {
    engine::SceneObject& box = world_.CreateObject(name);
    box.GetTransform().SetPosition(centre);
    box.Add<physics::BoxCollider>().size = size;
  }

  // A random point of the floor clear of the pillars, at a figure's height.
  glm::vec3 OpenPoint() {
    engine::Random& rng = world_.Rng();
    for (;;) {
      const glm::vec3 p{rng.Range(-half_, half_), kStand, rng.Range(-half_, half_)};
      const float cx = std::fmod(p.x + half_, kPillarSpacing) - kPillarSpacing / 2;
      const float cz = std::fmod(p.z + half_, kPillarSpacing) - kPillarSpacing / 2;
      if (std::abs(cx) > kPillarSize.x || std::abs(cz) > kPillarSize.z) return p;
    }
  }

  void MakeWaypoints() {
    engine::SceneObject& patrol = world_.CreateObject("Patrol");
    for (int i = 0; i < kWaypoints; ++i) {
      engine::SceneObject& point = world_.CreateObject("Point", &patrol);
      point.GetTransform().SetPosition(OpenPoint());
      waypoints_.emplace_back(&point);
    }
  }

  engine::SceneObject& Soldier(engine::SceneObject& o) {
    auto& agent = o.Add<nav::NavAgent>();
    agent.speed = 3.2f;
    auto& anim = o.Add<anim::AnimationController>();
    anim.states = {"Walk", "Idle", "Fire", "StandFire"};
    anim.startState = "Idle";
    auto& patrol = o.Add<game::EnemyPatrolling>();
    patrol.points = waypoints_;
    patrol.AiDelayMin = 1.5f;
    patrol.AiDelayMax = 6.0f;
    auto& aim = o.Add<weapons::AimAndFire>();
    aim.TargetTag = {"Player"};
    aim.Distance = 20.0f;
    aim.SetEnabled(false);
    auto& seeker = o.Add<game::CheckEnemyDistance>();
    seeker.range = 15.0f;
    seeker.attackerTag = {"Player"};
    Weapon(world_.CreateObject("Rifle", &o), 0.5f);
    return o;
  }

  void Turret(glm::vec3 at) {
    engine::SceneObject& head = world_.CreateObject("Turret");
    head.GetTransform().SetPosition(at + glm::vec3(0.0f, 1.0f, 0.0f));
    auto& look = head.Add<game::AILookUpdated>();
    look.TargetTag = {"Player"};
    look.Distance = 20.0f;
    Weapon(head, 0.35f);
  }

  void Weapon(engine::SceneObject& o, float fireRate) {
    auto& launcher = o.Add<weapons::GroundLauncher>();
    launcher.Missile = engine::TemplateRef(bullet_);
    launcher.FireRate = fireRate;
    launcher.ShowCrosshair = false;
    launcher.ShowHUD = false;
  }

  float half_;
  engine::TypeRegistry registry_;
  engine::World world_{registry_, kSeed};
  engine::SceneObject* bullet_ = nullptr;
  std::vector<engine::ObjectRef> waypoints_;
};

void BM_RealEnemies(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int soldiers = static_cast<int>(state.range(0));
  const bool mesh = state.range(1) != 0;
  Level level(soldiers, mesh);
  for (int i = 0; i < kWarmUpFrames; ++i) level.Frame();
  Clock::duration total{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    level.Frame();
    const Clock::duration frame = Clock::now() - start;
    total += frame;
    state.SetIterationTime(std::chrono::duration<double>(frame).count());
  }
  if (level.Enemies() != soldiers || level.Crowd() != (mesh ? soldiers : 0)) {
    state.SkipWithError("the soldiers are not all alive and on the mesh");
    return;
  }
  const int enemies = soldiers + soldiers / kSoldiersPerTurret;
  const double frameUs = std::chrono::duration<double, std::micro>(total).count() /
                         static_cast<double>(state.iterations());
  state.counters["frame_us"] = frameUs;
  state.counters["us_per_enemy"] = frameUs / enemies;
  state.counters["attacking"] = level.Attacking();
}
BENCHMARK(BM_RealEnemies)
    ->ArgsProduct({{100, 1000, 10000}, {1, 0}})
    ->ArgNames({"N", "mesh"})
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace real_enemies
