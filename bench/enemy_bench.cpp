// The per-enemy work of the peer benchmark (../shared/peer-bench), through the engine and, in the
// same run, as a plain C++ loop: ten frames of each in turn, so both see the same machine and
// each runs mostly on its own warm caches. Each benchmark reports µs per enemy per frame for both
// ("ours_us", "plain_us"), their ratio, and the allocations each made per measured frame
// ("ours_allocs", "plain_allocs"); its time column is one frame of ours.
//
//   Wander: every 5th frame a distance check to the player, a random think timer switching between
//           idle and walking to a random waypoint, three spawners taking the "Enemy" census.
//   Chase:  what a level's enemies do: turn towards the running hero, move along forward, a line
//           of sight ray through the physics kit every 10th frame, and the same three spawners.
//
// Each comes in two pairs that differ in how both twins' spawners take the census:
//   listing:    each lists the enemies every frame, as the peer engine's group listing does; the
//               engine into the spawner's own reused list, the plain loop scanning every object.
//   kept_count: each reads a count of live enemies kept as they come and go.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "AllocationCount.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// The peer benchmark's figures.
constexpr float kDelta = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;
// Counted for each side. Divided by kBlockFrames this gives 60 benchmark iterations; keep it a
// multiple of kBlockFrames, as the integer division in EnemyCounts drops any remainder.
constexpr int kMeasuredFrames = 600;
constexpr int kBlockFrames = 10;  // frames of one side before the other's turn
constexpr uint32_t kSeed = 12345;
constexpr int kSpawners = 3;
constexpr std::string_view kEnemyTag = "Enemy";
constexpr float kArena = 50.0f;  // half the side of the square arena
constexpr float kAttackRange = 15.0f;
constexpr float kSpeed = 3.0f;
constexpr float kArriveDistance = 0.5f;

// The chase: the hero runs a circle among a grid of pillars.
constexpr float kTurnSpeed = 3.14159265f;  // radians per second
constexpr float kStopDistance = 2.0f;
constexpr float kSightRange = 30.0f;
constexpr int kSightCheckFrames = 10;
constexpr glm::vec3 kEye{0.0f, 1.0f, 0.0f};
constexpr float kHeroCircle = 20.0f;
constexpr float kHeroAngularSpeed = 0.3f;  // radians per second
// Ten pillars 10 apart span 100, the full side of the arena (2 * kArena), so a change to one of
// these figures means changing the others.
constexpr int kPillarRows = 10;
constexpr float kPillarSpacing = 10.0f;
constexpr glm::vec3 kPillarSize{2.0f, 3.0f, 2.0f};

// Takes two draws from `rng`, x before z. More draws, or another order, would shift every random
// value drawn after it and so change the scene that a seed gives.
glm::vec3 RandomPoint(engine::Random& rng) {
  const float x = rng.Range(-kArena, kArena);
  return {x, 0.0f, rng.Range(-kArena, kArena)};
}

// Angle 0 is (20, 0, 0). The position is set outright, so pillars do not stop the hero: at 45
// degrees he is at about (14.1, 0, 14.1), inside the pillar centred on x 15, z 15.
glm::vec3 HeroPosition(float angle) {
  return {kHeroCircle * std::cos(angle), 0.0f, kHeroCircle * std::sin(angle)};
}

// Both sides build their pillars from this list, so their rays meet the same obstacles. Centres
// run from -50 + 10 * 0.5 = -45 to 45 on both axes, and y is half the height, which puts the base
// at 0.
std::vector<glm::vec3> PillarPositions() {
  std::vector<glm::vec3> positions;
  for (int row = 0; row < kPillarRows; ++row) {
    for (int column = 0; column < kPillarRows; ++column) {
      const float x = -kArena + kPillarSpacing * (static_cast<float>(column) + 0.5f);
      const float z = -kArena + kPillarSpacing * (static_cast<float>(row) + 0.5f);
      positions.push_back({x, kPillarSize.y / 2.0f, z});
    }
  }
  return positions;
}

// Turns `from` towards `to` by at most `maxAngle` radians.
glm::quat TurnTowards(const glm::quat& from, const glm::quat& to, float maxAngle) {
  // q and -q are the same rotation, so the sign of the dot product is dropped to measure the
  // shorter way round. Rounding can push the product just above 1, where acos would return NaN,
  // hence the min.
  const float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
  const float angle = 2.0f * std::acos(cosHalf);
  // Also catches an angle of 0, which would otherwise be divided by below.
  if (angle <= maxAngle) return to;
  // At kTurnSpeed one frame allows about 0.052 radians (3 degrees), so an enemy facing 90 degrees
  // away gets 1/30 of the turn in its first frame.
  return glm::slerp(from, to, maxAngle / angle);
}

// How the spawners learn how many enemies are alive.
enum class Census { Listing, KeptCount };

// --- Through the engine ----------------------------------------------------------------------

class Spawner : public engine::Behaviour {
 public:
  Census census = Census::KeptCount;
  int liveCount = 0;

  void OnFrame() override {
    if (census == Census::KeptCount) {
      liveCount = GetWorld().CountWithTag(kEnemyTag);
      return;
    }
    GetWorld().FindAllWithTag(kEnemyTag, enemies_);
    liveCount = static_cast<int>(enemies_.size());
  }

 private:
  std::vector<engine::SceneObject*> enemies_;  // kept, so a frame's listing needs no allocation
};

// The peer's enemy script, line for line.
class Wanderer : public engine::Behaviour {
 public:
  void OnCreate() override {
    // Looked up once and kept, so the player has to exist by now: BuildScene creates it before the
    // first enemy.
    player_ = GetWorld().Find("Main/Player");
    engine::Random& rng = GetWorld().Rng();
    waypoint_ = RandomPoint(rng);
    thinkTime_ = rng.Range(1.0f, 10.0f);
    walking_ = rng.Range(0, 2) == 0;
  }

  void OnFrame() override {
    engine::Transform& transform = GetTransform();
    engine::Random& rng = GetWorld().Rng();
    const float delta = GetWorld().Time().delta;
    // The counter starts at 0 and is raised first, so the first check falls on an enemy's fifth
    // frame and enemies created together check in the same frame.
    if (++frames_ % 5 == 0) {
      const glm::vec3 player = player_->GetTransform().Position();
      inRange_ = glm::distance(transform.Position(), player) < kAttackRange;
    }
    thinkTime_ -= delta;
    if (thinkTime_ <= 0.0f) {
      thinkTime_ = rng.Range(1.0f, 10.0f);
      walking_ = rng.Range(0, 2) == 0;
    }
    // The distance check and the think timer come before this return, so a standing enemy still
    // pays for them and can start walking again.
    if (!walking_) return;
    const glm::vec3 position = transform.Position();
    const glm::vec3 to = waypoint_ - position;
    const float distance = glm::length(to);
    // On arrival the frame only picks the next waypoint; the walk there starts on the following
    // frame.
    if (distance < kArriveDistance) {
      waypoint_ = RandomPoint(rng);
    } else {
      // `to` is scaled to one step, never past the waypoint: 10 units away at 1/60 s the factor is
      // 0.05 / 10 = 0.005. The branch above leaves distance at 0.5 or more, so the division is
      // sound.
      transform.SetPosition(position + to * (std::min(kSpeed * delta, distance) / distance));
    }
  }

 private:
  // What every frame reads first, the player (read every 5th frame) last.
  int frames_ = 0;
  float thinkTime_ = 0.0f;
  glm::vec3 waypoint_{0.0f};
  bool walking_ = false;
  bool inRange_ = false;
  engine::ObjectRef player_;
};

class HeroRunner : public engine::Behaviour {
 public:
  void OnFrame() override {
    // 0.3 / 60 = 0.005 radians a frame. On a circle of radius 20 that is 6 units a second, twice
    // kSpeed, so chasers cannot simply settle behind the hero.
    angle_ += kHeroAngularSpeed * GetWorld().Time().delta;
    GetTransform().SetPosition(HeroPosition(angle_));
  }

 private:
  float angle_ = 0.0f;
};

class Chaser : public engine::Behaviour {
 public:
  void OnCreate() override {
    hero_ = GetWorld().Find("Main/Player");
    physics_ = physics::PhysicsWorld::Find(GetWorld());
    frames_ = GetWorld().Rng().Range(0, kSightCheckFrames);
  }

  void OnFrame() override {
    engine::Transform& transform = GetTransform();
    const float delta = GetWorld().Time().delta;
    const glm::vec3 position = transform.Position();
    glm::vec3 to = hero_->GetTransform().Position() - position;
    // Keeps the turn, the walk and the distance on the ground plane.
    to.y = 0.0f;
    const float distance = glm::length(to);
    if (++frames_ % kSightCheckFrames == 0) {
      // The range test comes first, so no ray is cast for a hero 30 or more units away. Between
      // checks the last answer stands.
      seesHero_ = distance < kSightRange && !physics_->Raycast(position + kEye, to, distance);
    }
    // Besides stopping the enemy short of the hero, this keeps a zero-length `to` from reaching
    // LookRotation.
    if (distance < kStopDistance) return;
    transform.SetRotation(
        TurnTowards(transform.Rotation(), engine::LookRotation(to), kTurnSpeed * delta));
    // Moves along the facing just set, not along `to`, so an enemy that is still turning walks a
    // curve. It must follow SetRotation, or the step would use the previous frame's facing.
    transform.SetPosition(position + transform.Forward() * (kSpeed * delta));
  }

 private:
  engine::ObjectRef hero_;
  physics::PhysicsWorld* physics_ = nullptr;
  int frames_ = 0;
  bool seesHero_ = false;
};

// The peer's scene: Main holding the player, the enemies and the spawners.
template <class Enemy>
std::vector<Spawner*> BuildScene(engine::World& world, int enemies, Census census) {
  engine::SceneObject& main = world.CreateObject("Main");
  world.CreateObject("Player", &main);
  for (int i = 0; i < enemies; ++i) {
    engine::SceneObject& enemy = world.CreateObject("Enemy", &main);
    enemy.SetTag(std::string(kEnemyTag));
    enemy.GetTransform().SetPosition(RandomPoint(world.Rng()));
    enemy.Add<Enemy>();
  }
  std::vector<Spawner*> spawners;
  for (int i = 0; i < kSpawners; ++i) {
    Spawner& spawner = world.CreateObject("Spawner" + std::to_string(i), &main).Add<Spawner>();
    spawner.census = census;
    spawners.push_back(&spawner);
  }
  return spawners;
}

class EngineWander {
 public:
  EngineWander(int enemies, Census census)
      : spawners_(BuildScene<Wanderer>(world_, enemies, census)) {}
  void Frame() { world_.Step(kDelta); }
  int LiveCount() const { return spawners_.front()->liveCount; }

 private:
  engine::TypeRegistry registry_;
  engine::World world_{registry_, kSeed};
  std::vector<Spawner*> spawners_;
};

class EngineChase {
 public:
  EngineChase(int enemies, Census census) {
    physics::PhysicsWorld::Add(world_);
    for (glm::vec3 position : PillarPositions()) {
      engine::SceneObject& pillar = world_.CreateObject("Pillar");
      pillar.GetTransform().SetPosition(position);
      pillar.Add<physics::BoxCollider>().size = kPillarSize;
    }
    spawners_ = BuildScene<Chaser>(world_, enemies, census);
    world_.Find("Main/Player")->Add<HeroRunner>();
  }
  void Frame() { world_.Step(kDelta); }
  int LiveCount() const { return spawners_.front()->liveCount; }

 private:
  engine::TypeRegistry registry_;
  engine::World world_{registry_, kSeed};
  std::vector<Spawner*> spawners_;
};

// --- As a plain loop -------------------------------------------------------------------------

enum class Tag { None, Player, Enemy, Spawner, Count };

// The peer's plain loop: one array of objects, the enemies' state inline, and the spawners either
// scanning the whole array for the tag into their own reused lists or reading a count per tag
// kept as objects are added.
template <class EnemyState>
class PlainWorld {
 public:
  struct Object {
    Tag tag = Tag::None;
    bool alive = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    EnemyState enemy;
    int liveCount = 0;
  };

  PlainWorld(int enemies, Census census) : census_(census), rng_(kSeed) {
    objects_.reserve(static_cast<size_t>(enemies) + kSpawners + 2);
    Add(Tag::None);
    Add(Tag::Player);
    for (int i = 0; i < enemies; ++i) {
      Object& enemy = Add(Tag::Enemy);
      enemy.position = RandomPoint(rng_);
      enemy.enemy.Create(rng_);
    }
    for (int i = 0; i < kSpawners; ++i) {
      spawners_.push_back(objects_.size());
      Add(Tag::Spawner);
    }
    listed_.resize(spawners_.size());
  }

  template <class... Context>
  void Frame(Context&... context) {
    const glm::vec3 player = objects_[kPlayer].position;
    for (Object& o : objects_) {
      if (o.tag == Tag::Enemy && o.alive) o.enemy.Frame(o, player, rng_, context...);
    }
    for (size_t s = 0; s < spawners_.size(); ++s) {
      objects_[spawners_[s]].liveCount = census_ == Census::KeptCount
                                             ? liveWithTag_[static_cast<size_t>(Tag::Enemy)]
                                             : ListTag(Tag::Enemy, listed_[s]);
      benchmark::ClobberMemory();  // three censuses, not one
    }
  }

  Object& Player() { return objects_[kPlayer]; }
  int LiveCount() const { return objects_[spawners_.front()].liveCount; }

 private:
  static constexpr size_t kPlayer = 1;

  Object& Add(Tag tag) {
    Object& object = objects_.emplace_back();
    object.tag = tag;
    ++liveWithTag_[static_cast<size_t>(tag)];
    return object;
  }

  int ListTag(Tag tag, std::vector<Object*>& out) {
    out.clear();
    for (Object& o : objects_) {
      if (o.tag == tag && o.alive) out.push_back(&o);
    }
    return static_cast<int>(out.size());
  }

  Census census_;
  std::vector<Object> objects_;
  std::vector<size_t> spawners_;
  std::vector<std::vector<Object*>> listed_;  // one per spawner, as the engine's spawners keep
  std::array<int, static_cast<size_t>(Tag::Count)> liveWithTag_{};
  engine::Random rng_;
};

// Mirrors Wanderer step by step, with the same figures and the same order of random draws. A
// change to one belongs in the other too, or the ratio compares different work.
struct PlainWanderer {
  int frames = 0;
  bool inRange = false;
  float thinkTime = 0.0f;
  bool walking = false;
  glm::vec3 waypoint{0.0f};

  void Create(engine::Random& rng) {
    waypoint = RandomPoint(rng);
    thinkTime = rng.Range(1.0f, 10.0f);
    walking = rng.Range(0, 2) == 0;
  }

  // A template because Object holds this struct by value, so its type cannot be complete yet at
  // this point.
  template <class Object>
  void Frame(Object& self, glm::vec3 player, engine::Random& rng) {
    if (++frames % 5 == 0) inRange = glm::distance(self.position, player) < kAttackRange;
    thinkTime -= kDelta;
    if (thinkTime <= 0.0f) {
      thinkTime = rng.Range(1.0f, 10.0f);
      walking = rng.Range(0, 2) == 0;
    }
    if (!walking) return;
    const glm::vec3 to = waypoint - self.position;
    const float distance = glm::length(to);
    if (distance < kArriveDistance) {
      waypoint = RandomPoint(rng);
    } else {
      self.position += to * (std::min(kSpeed * kDelta, distance) / distance);
    }
  }
};

// The pillars straight in Bullet, as the physics kit holds them.
class PlainPillars {
 public:
  // Bullet's box shape takes half extents, here 1 x 1.5 x 1. All pillars share the one shape.
  PlainPillars() : shape_(ToBt(kPillarSize / 2.0f)) {
    for (glm::vec3 position : PillarPositions()) {
      auto& pillar = pillars_.emplace_back(std::make_unique<btCollisionObject>());
      pillar->setCollisionShape(&shape_);
      // Set before the object is added, because Bullet works out its bounding box for the
      // broadphase from the transform at that moment.
      pillar->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
      world_.addCollisionObject(pillar.get());
    }
  }
  // pillars_ is declared last and so destroyed first. Without the removal, world_ would still hold
  // pointers to freed objects when its own destructor walks them.
  ~PlainPillars() {
    for (auto& pillar : pillars_) world_.removeCollisionObject(pillar.get());
  }
  PlainPillars(const PlainPillars&) = delete;
  PlainPillars& operator=(const PlainPillars&) = delete;

  // Takes the two end points of the ray, unlike the engine's Raycast, which Chaser gives a
  // direction and a length.
  bool Blocked(glm::vec3 from, glm::vec3 to) {
    btCollisionWorld::ClosestRayResultCallback hit(ToBt(from), ToBt(to));
    world_.rayTest(ToBt(from), ToBt(to), hit);
    return hit.hasHit();
  }

 private:
  static btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }

  // The order of these members matters: the dispatcher points to the configuration, and the world
  // to all three before it.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
  btBoxShape shape_;
  std::vector<std::unique_ptr<btCollisionObject>> pillars_;
};

struct PlainChaser {
  int frames = 0;
  bool seesHero = false;

  void Create(engine::Random& rng) { frames = rng.Range(0, kSightCheckFrames); }

  // The generator is unnamed as chasing draws nothing after Create; it is a parameter because
  // PlainWorld::Frame passes it to every enemy state.
  template <class Object>
  void Frame(Object& self, glm::vec3 hero, engine::Random&, PlainPillars& pillars) {
    glm::vec3 to = hero - self.position;
    to.y = 0.0f;
    const float distance = glm::length(to);
    if (++frames % kSightCheckFrames == 0) {
      const glm::vec3 eye = self.position + kEye;
      seesHero = distance < kSightRange && !pillars.Blocked(eye, eye + to);
    }
    if (distance < kStopDistance) return;
    self.rotation = TurnTowards(self.rotation, engine::LookRotation(to), kTurnSpeed * kDelta);
    // Local +z is forward, so this is a step of 3 / 60 = 0.05 along the new rotation, as in
    // Chaser.
    self.position += self.rotation * glm::vec3(0.0f, 0.0f, kSpeed * kDelta);
  }
};

class PlainWander {
 public:
  PlainWander(int enemies, Census census) : world_(enemies, census) {}
  void Frame() { world_.Frame(); }
  int LiveCount() const { return world_.LiveCount(); }

 private:
  PlainWorld<PlainWanderer> world_;
};

class PlainChase {
 public:
  PlainChase(int enemies, Census census) : world_(enemies, census) {}
  void Frame() {
    world_.Frame(pillars_);
    heroAngle_ += kHeroAngularSpeed * kDelta;  // after the enemies, as in the engine's order
    world_.Player().position = HeroPosition(heroAngle_);
  }
  int LiveCount() const { return world_.LiveCount(); }

 private:
  PlainWorld<PlainChaser> world_;
  PlainPillars pillars_;
  float heroAngle_ = 0.0f;
};

// --- Both in one run -------------------------------------------------------------------------

template <class Ours, class Plain>
void CompareFrames(benchmark::State& state, Census census) {
  using Clock = std::chrono::steady_clock;
  const int enemies = static_cast<int>(state.range(0));
  Ours ours(enemies, census);
  Plain plain(enemies, census);
  for (int i = 0; i < kWarmUpFrames; ++i) {
    ours.Frame();
    plain.Frame();
  }
  Clock::duration oursTime{};
  Clock::duration plainTime{};
  uint64_t oursAllocations = 0;
  uint64_t plainAllocations = 0;
  for (auto _ : state) {
    const uint64_t before = bench::Allocations();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kBlockFrames; ++i) ours.Frame();
    const Clock::time_point middle = Clock::now();
    const uint64_t between = bench::Allocations();
    for (int i = 0; i < kBlockFrames; ++i) plain.Frame();
    const Clock::time_point end = Clock::now();
    oursAllocations += between - before;
    plainAllocations += bench::Allocations() - between;
    oursTime += middle - start;
    plainTime += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count() / kBlockFrames);
  }
  if (ours.LiveCount() != enemies || plain.LiveCount() != enemies) {
    state.SkipWithError("a spawner counted the wrong number of enemies");
    return;
  }
  const double frames = static_cast<double>(state.iterations()) * kBlockFrames;
  const double enemyFrames = frames * enemies;
  const double oursUs = std::chrono::duration<double, std::micro>(oursTime).count() / enemyFrames;
  const double plainUs = std::chrono::duration<double, std::micro>(plainTime).count() / enemyFrames;
  state.counters["ours_us"] = oursUs;
  state.counters["plain_us"] = plainUs;
  state.counters["ours/plain"] = oursUs / plainUs;
  state.counters["ours_allocs"] = static_cast<double>(oursAllocations) / frames;
  state.counters["plain_allocs"] = static_cast<double>(plainAllocations) / frames;
}

// The iteration count is fixed, so each N is measured over the same number of frames rather than
// as many as the library would choose.
void EnemyCounts(benchmark::internal::Benchmark* b) {
  for (int n : {100, 1000, 10000, 100000}) b->Arg(n);
  b->ArgName("N")
      ->Iterations(kMeasuredFrames / kBlockFrames)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

void BM_Wander(benchmark::State& state, Census census) {
  CompareFrames<EngineWander, PlainWander>(state, census);
}
BENCHMARK_CAPTURE(BM_Wander, listing, Census::Listing)->Apply(EnemyCounts);
BENCHMARK_CAPTURE(BM_Wander, kept_count, Census::KeptCount)->Apply(EnemyCounts);

void BM_Chase(benchmark::State& state, Census census) {
  CompareFrames<EngineChase, PlainChase>(state, census);
}
BENCHMARK_CAPTURE(BM_Chase, listing, Census::Listing)->Apply(EnemyCounts);
BENCHMARK_CAPTURE(BM_Chase, kept_count, Census::KeptCount)->Apply(EnemyCounts);

// Spawning with a set-up that looks up a name nobody has: the lookup costs what it finds.
class LooksForNobody : public engine::Behaviour {
 public:
  void OnCreate() override { found_ = GetWorld().Find("Nobody") != nullptr; }

 private:
  bool found_ = false;
};

void BM_SpawnLookingUpAMissingName(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // The registry and the world are made and torn down inside the timed loop, so their cost is
    // part of each iteration.
    engine::TypeRegistry registry;
    engine::World world(registry, kSeed);
    for (int i = 0; i < objects; ++i) world.CreateObject("Enemy").Add<LooksForNobody>();
    benchmark::DoNotOptimize(world.CountWithTag("Untagged"));
  }
  // Adds a rate of objects spawned per second, which can be compared directly between the two
  // sizes.
  state.SetItemsProcessed(state.iterations() * objects);
}
// Two sizes ten times apart show how the lookup scales: a Find that walked all objects would make
// the larger run cost about 100 times the smaller, not about 10.
BENCHMARK(BM_SpawnLookingUpAMissingName)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("N")
    ->Unit(benchmark::kMillisecond);

}  // namespace
