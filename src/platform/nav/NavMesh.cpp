#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Check.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/nav/Crowd.h"
#include "platform/nav/LevelGeometry.h"
#include "platform/nav/MeshStore.h"
#include "platform/nav/NavAgent.h"

namespace nav {

struct QueryDeleter {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

namespace {

// Nodes the kit's own searches (nearest points, path lengths) may visit.
constexpr int kQueryNodes = 2048;
// How far an object may be moved by others before the agent is put back on the mesh where it is.
constexpr float kMovedBy = 1e-3f;
// A destination that moves by less than this follows the path's end instead of a new search.
constexpr float kFollowDistance = 3.0f;
// How close the path's end must come to a moved destination for the follow to count.
constexpr float kFollowTolerance = 0.1f;
// How far from the mesh a destination may lie and still have its nearest point found.
constexpr float kFarthest = 4096.0f;
// Below this speed an agent keeps its heading.
constexpr float kTurnSpeed = 0.1f;

glm::vec3 ToGlm(const float* v) {
  return {v[0], v[1], v[2]};
}

float PlanarDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool Pending(const dtCrowdAgent& crowdAgent) {
  return crowdAgent.targetState == DT_CROWDAGENT_TARGET_REQUESTING;
}

// Turns the object about the vertical towards `velocity`, by at most `maxTurn` radians.
void TurnTowards(engine::Transform& transform, glm::vec3 velocity, float maxTurn) {
  if (glm::length(glm::vec2(velocity.x, velocity.z)) < kTurnSpeed || maxTurn <= 0.0f) return;
  const glm::vec3 forward = transform.Forward();
  const float yaw = std::atan2(forward.x, forward.z);
  float turn = std::atan2(velocity.x, velocity.z) - yaw;
  turn = std::remainder(turn, 2.0f * std::numbers::pi_v<float>);
  turn = std::clamp(turn, -maxTurn, maxTurn);
  transform.SetRotation(glm::angleAxis(yaw + turn, glm::vec3(0, 1, 0)));
}

}  // namespace

// One enabled agent, as the kit keeps it.
struct Member {
  NavAgent* agent = nullptr;
  int crowd = -1;             // index in the crowd; -1 while off it
  float lift = 0.0f;          // how far the object stands above its point on the mesh
  glm::vec3 placed{0.0f};     // where the object was when the kit last put or found it
  glm::vec3 requested{0.0f};  // the destination last handed to the crowd
  bool hasRequest = false;
  bool stranded = false;  // no mesh near where it stands: it waits to be moved
  bool steered = false;   // a velocity of its own made the crowd drop its path
};

struct NavMesh::Impl {
  explicit Impl(engine::World& w) : world(w) {}

  engine::World& world;
  BuildSettings settings;
  NavMeshPtr mesh;
  std::unique_ptr<Crowd> crowd;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  dtQueryFilter filter;
  std::vector<Member> members;
  bool built = false;
  uint64_t builtFor = 0;    // the scene load the mesh was made for
  LevelGeometry builtFrom;  // what the mesh was made of, and how
  BuildSettings builtWith;
  float lowest = 0.0f;  // height range of the level's surfaces
  float highest = 0.0f;

  void Build();
  void Step();
  void StepStraight(Member& m, float dt);
  void Prepare(Member& m);
  bool Place(Member& m);
  void Request(Member& m, dtCrowdAgent& crowdAgent);
  static void Hold(dtCrowdAgent& crowdAgent);
  bool FollowMovedDestination(Member& m, dtCrowdAgent& crowdAgent, glm::vec3 destination);
  void Follow(Member& m, float dt);
  bool NearestPoint(glm::vec3 point, float reach, dtPolyRef& ref, glm::vec3& onMesh) const;
  dtCrowdAgentParams ParamsOf(const NavAgent& agent) const;
};

NavMesh& NavMesh::Add(engine::World& world) {
  return world.AddKit<NavMesh>({engine::Phase::Frame});
}

NavMesh& NavMesh::Of(engine::World& world) {
  NavMesh* kit = world.Service<NavMesh>();
  // Reported, then made: the caller carries on.
  return ENGINE_CHECK(kit, "a world without its navigation: kits::AddKits makes every kit")
             ? *kit
             : Add(world);
}

NavMesh::NavMesh(engine::World& world) : impl_(std::make_unique<Impl>(world)) {}

NavMesh::~NavMesh() = default;

BuildSettings& NavMesh::Settings() {
  return impl_->settings;
}

void NavMesh::Build() {
  impl_->Build();
}

bool NavMesh::HasMesh() const {
  return impl_->mesh != nullptr;
}

int NavMesh::CrowdSize() const {
  return static_cast<int>(std::count_if(impl_->members.begin(), impl_->members.end(),
                                        [](const Member& m) { return m.crowd >= 0; }));
}

void NavMesh::Join(NavAgent& agent) {
  if (agent.membership_.index >= 0) return;
  agent.membership_.index = static_cast<int>(impl_->members.size());
  Member& m = impl_->members.emplace_back();
  m.agent = &agent;
}

void NavMesh::Leave(NavAgent& agent) {
  const int index = agent.membership_.index;
  if (index < 0) return;
  std::vector<Member>& members = impl_->members;
  const auto at = static_cast<size_t>(index);
  if (members[at].crowd >= 0) impl_->crowd->RemoveAgent(members[at].crowd);
  members[at] = members.back();
  members[at].agent->membership_.index = index;
  members.pop_back();
  agent.membership_.index = -1;
}

float NavMesh::RemainingDistance(const NavAgent& agent) const {
  const Member& m = impl_->members[static_cast<size_t>(agent.membership_.index)];
  if (m.crowd < 0 || m.steered || PathPending(agent)) {
    return agent.PlanarDistanceTo(agent.destination_);
  }
  const dtCrowdAgent& crowdAgent = impl_->crowd->Agent(m.crowd);
  if (crowdAgent.targetState != DT_CROWDAGENT_TARGET_VALID) {
    return agent.PlanarDistanceTo(agent.destination_);
  }
  return impl_->crowd->PathLength(m.crowd);
}

bool NavMesh::PathPending(const NavAgent& agent) const {
  const Member& m = impl_->members[static_cast<size_t>(agent.membership_.index)];
  if (!agent.hasDestination_) return false;
  // Not on the crowd yet: pending until the mesh is made and the agent put on it.
  if (m.crowd < 0) return !impl_->built || (impl_->crowd && !m.stranded);
  if (!m.hasRequest || m.requested != agent.destination_) return true;
  return Pending(impl_->crowd->Agent(m.crowd));
}

void NavMesh::RunPhase(engine::Phase /*phase*/) {
  if (impl_->members.empty()) return;
  if (!impl_->built || impl_->builtFor != impl_->world.SceneLoads()) impl_->Build();
  impl_->Step();
}

void NavMesh::Impl::Build() {
  for (Member& m : members) {
    m.crowd = -1;
    m.hasRequest = false;
    m.stranded = false;
  }
  crowd.reset();
  query.reset();
  built = true;
  builtFor = world.SceneLoads();
  LevelGeometry geometry = GatherLevelGeometry(world);
  // A level loaded again stands as it stood: its mesh is the one made last time.
  if (!mesh || geometry != builtFrom || settings != builtWith) {
    mesh = MeshOf(geometry, settings);
    builtFrom = std::move(geometry);
    builtWith = settings;
  }
  if (!mesh) return;
  const auto [low, high] = builtFrom.HeightRange();
  lowest = low;
  highest = high;
  query.reset(dtAllocNavMeshQuery());
  crowd = std::make_unique<Crowd>(*mesh, settings);
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)) || !crowd->Ready()) {
    world.LogError("navigation: the crowd could not be made; agents stay where they are");
    crowd.reset();
    query.reset();
    return;
  }
  members.reserve(static_cast<size_t>(settings.maxAgents));
}

void NavMesh::Impl::Step() {
  const float dt = world.Time().delta;
  if (!crowd) {
    for (Member& m : members) StepStraight(m, dt);
    return;
  }
  for (Member& m : members) Prepare(m);
  if (dt > 0.0f) {
    crowd->Update(dt);
    for (Member& m : members) Follow(m, dt);
  }
  for (Member& m : members) m.agent->velocityHeld_ = false;
}

// With no mesh: straight across the plane the agent stands on.
void NavMesh::Impl::StepStraight(Member& m, float dt) {
  NavAgent& a = *m.agent;
  engine::Transform& transform = a.GetTransform();
  const bool held = std::exchange(a.velocityHeld_, false);
  if (dt <= 0.0f) return;
  if (held) {
    a.velocity_ = glm::vec3(a.heldVelocity_.x, 0.0f, a.heldVelocity_.z);
    transform.SetPosition(transform.Position() + a.velocity_ * dt);
    return;
  }
  glm::vec3 to = a.destination_ - transform.Position();
  to.y = 0.0f;
  const float left = glm::length(to) - a.stoppingDistance;
  if (!a.hasDestination_ || left <= 0.0f) {
    a.velocity_ = glm::vec3(0.0f);
    return;
  }
  const glm::vec3 heading = glm::normalize(to);
  a.velocity_ = heading * a.speed;
  transform.SetPosition(transform.Position() + heading * std::min(a.speed * dt, left));
  TurnTowards(transform, a.velocity_, glm::radians(a.angularSpeed) * dt);
}

// Hands the agent's wishes of this frame to the crowd.
void NavMesh::Impl::Prepare(Member& m) {
  NavAgent& a = *m.agent;
  const glm::vec3 position = a.GetTransform().Position();
  if (m.crowd >= 0 && glm::distance(position, m.placed) > kMovedBy) {
    crowd->RemoveAgent(m.crowd);
    m.crowd = -1;
  }
  if (m.crowd < 0) {
    if (m.stranded && position == m.placed) return;
    if (!Place(m)) return;
  }
  dtCrowdAgent& crowdAgent = crowd->EditableAgent(m.crowd);
  crowdAgent.params = ParamsOf(a);
  if (m.steered && !a.velocityHeld_) {
    // The crowd dropped the path for the velocity: plan anew, or come to rest.
    m.steered = false;
    m.hasRequest = false;
    crowd->ResetMoveTarget(m.crowd);
    dtVset(crowdAgent.vel, 0.0f, 0.0f, 0.0f);
  }
  if (a.hasDestination_) Request(m, crowdAgent);

  bool hold = false;
  if (a.velocityHeld_) {
    if (a.heldVelocity_ == glm::vec3(0.0f)) {
      hold = true;
    } else {
      const float* v = &a.heldVelocity_.x;
      crowd->RequestMoveVelocity(m.crowd, v);
      dtVcopy(crowdAgent.vel, v);
      m.steered = true;
    }
  } else if (a.stoppingDistance > 0.0f && crowdAgent.targetState == DT_CROWDAGENT_TARGET_VALID &&
             PlanarDistance(ToGlm(crowdAgent.npos), ToGlm(crowdAgent.targetPos)) <=
                 a.stoppingDistance) {
    hold = crowd->PathLength(m.crowd) <= a.stoppingDistance;
  }
  if (hold) Hold(crowdAgent);
}

// Keeps the agent where it stands this frame, its path in hand; a waiting agent needs no
// shortcuts looked for along it.
void NavMesh::Impl::Hold(dtCrowdAgent& crowdAgent) {
  crowdAgent.params.maxSpeed = 0.0f;
  crowdAgent.params.updateFlags &=
      static_cast<unsigned char>(~(DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO));
  dtVset(crowdAgent.vel, 0.0f, 0.0f, 0.0f);
}

// Puts the agent on the crowd at its point of the mesh; false (said once) when there is none
// near it or the crowd is full.
bool NavMesh::Impl::Place(Member& m) {
  NavAgent& a = *m.agent;
  const glm::vec3 position = a.GetTransform().Position();
  m.placed = position;
  m.hasRequest = false;
  m.steered = false;
  dtPolyRef ref = 0;
  glm::vec3 onMesh{0.0f};
  m.stranded = !NearestPoint(position, settings.placementSearch, ref, onMesh);
  if (m.stranded) {
    a.ReportOnce("stands off the navigation mesh and stays where it is");
    return false;
  }
  const dtCrowdAgentParams params = ParamsOf(a);
  m.crowd = crowd->AddAgent(&onMesh.x, params);
  if (m.crowd < 0) {
    m.stranded = true;
    a.ReportOnce("finds the navigation crowd full (" + std::to_string(settings.maxAgents) +
                 " agents) and stays where it is");
    return false;
  }
  m.lift = position.y - onMesh.y;
  return true;
}

void NavMesh::Impl::Request(Member& m, dtCrowdAgent& crowdAgent) {
  const glm::vec3 destination = m.agent->destination_;
  if (m.hasRequest && destination == m.requested) return;
  if (m.hasRequest && glm::distance(destination, m.requested) < kFollowDistance) {
    if (FollowMovedDestination(m, crowdAgent, destination)) return;
    // A short hop while the path is still being planned: the plan in hand will do.
    if (Pending(crowdAgent)) return;
  }
  dtPolyRef ref = 0;
  glm::vec3 onMesh{0.0f};
  if (!NearestPoint(destination, kFarthest, ref, onMesh)) {
    m.agent->ReportOnce("was sent where no navigation mesh is near");
    return;
  }
  crowd->RequestMoveTarget(m.crowd, ref, &onMesh.x);
  m.requested = destination;
  m.hasRequest = true;
}

// Slides the end of the path to a destination that moved a little, as long as it can get there
// along the mesh; a search anew is needed otherwise.
bool NavMesh::Impl::FollowMovedDestination(Member& m, dtCrowdAgent& crowdAgent,
                                           glm::vec3 destination) {
  if (crowdAgent.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
  dtPolyRef ref = 0;
  glm::vec3 onMesh{0.0f};
  if (!NearestPoint(destination, kFollowDistance, ref, onMesh)) return false;
  if (!crowd->SlideTarget(m.crowd, &onMesh.x, kFollowTolerance)) return false;
  m.requested = destination;
  return true;
}

// Moves the object to its agent's place in the crowd.
void NavMesh::Impl::Follow(Member& m, float dt) {
  if (m.crowd < 0) return;
  const dtCrowdAgent& crowdAgent = crowd->Agent(m.crowd);
  NavAgent& a = *m.agent;
  engine::Transform& transform = a.GetTransform();
  a.velocity_ = ToGlm(crowdAgent.vel);
  transform.SetPosition(ToGlm(crowdAgent.npos) + glm::vec3(0.0f, m.lift, 0.0f));
  TurnTowards(transform, a.velocity_, glm::radians(a.angularSpeed) * dt);
  m.placed = transform.Position();
}

// The polygon nearest `point` within `reach` of it, searched in widening boxes.
bool NavMesh::Impl::NearestPoint(glm::vec3 point, float reach, dtPolyRef& ref,
                                 glm::vec3& onMesh) const {
  // Detour clamps a search box to each tile's height range, so a box wholly above or below the
  // mesh would find whatever lies along the tile's top or bottom: search level with it instead.
  const float height = point.y;
  point.y = std::clamp(point.y, lowest, highest);
  for (float half = settings.agentRadius * 2.0f;; half *= 4.0f) {
    const float box = std::min(half, reach);
    const float extents[3] = {box, std::max(box, settings.agentHeight), box};
    if (dtStatusSucceed(query->findNearestPoly(&point.x, extents, &filter, &ref, &onMesh.x)) &&
        ref != 0) {
      return std::abs(onMesh.y - height) <= reach;
    }
    if (box >= reach) return false;
  }
}

dtCrowdAgentParams NavMesh::Impl::ParamsOf(const NavAgent& agent) const {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(agent.radius, 0.01f, settings.maxAgentRadius);
  p.height = agent.height;
  p.maxAcceleration = agent.acceleration;
  p.maxSpeed = agent.speed;
  // Neighbours and walls this close count. A crowd around a waypoint fills the crowd's grid
  // cells, so a wider reach costs much more there and only finds the same few nearest agents.
  p.collisionQueryRange = p.radius * 6.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_SEPARATION;
  return p;
}

}  // namespace nav
