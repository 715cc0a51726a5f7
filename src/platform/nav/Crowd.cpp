#include "platform/nav/Crowd.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>

#include "platform/nav/BuildSettings.h"

namespace nav {

namespace {

// Nodes one path search may visit, and polygons a path may hold.
constexpr int kSearchNodes = 2048;
constexpr int kMaxPath = 256;
// Neighbours are sorted into a grid of cells this many agent radii wide.
constexpr float kGridCellRadii = 3.0f;
// Near the end of its path an agent slows down over this many of its radii.
constexpr float kSlowDownRadii = 2.0f;
// Overlaps are pushed out in this many passes, each moving the agents this share of the way.
constexpr int kOverlapPasses = 4;
constexpr float kOverlapShare = 0.7f;
// Seconds between two shortenings of one agent's corridor through the mesh's topology.
constexpr float kTopologyInterval = 0.5f;
// Below this an agent counts as at rest.
constexpr float kRestSpeed = 1e-4f;
// Corners an agent steers by: the next one, and the one after it to start the turn early. The
// corridor's search counts where the agent stands as the path's first corner, then drops it.
constexpr int kSteerCorners = 3;
// Path corners measured at once beyond the steering corners; a longer rest counts straight.
constexpr int kMeasuredCorners = 64;
constexpr float kUnmeasured = -1.0f;

float Sqr(float v) {
  return v * v;
}

bool Steered(const dtCrowdAgent& agent) {
  return agent.targetState == DT_CROWDAGENT_TARGET_VALID ||
         agent.targetState == DT_CROWDAGENT_TARGET_VELOCITY;
}

// How far along its corners the agent is from the end of its path, up to `range`.
float DistanceToGoal(const dtCrowdAgent& agent, float range) {
  if (agent.ncorners == 0) return range;
  const bool endOfPath = (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  if (!endOfPath) return range;
  return std::min(dtVdist2D(agent.npos, &agent.cornerVerts[(agent.ncorners - 1) * 3]), range);
}

// Towards the next corner, bent towards the one after it so the agent starts the turn early.
void SteerDirection(const dtCrowdAgent& agent, float* direction) {
  const float* next = &agent.cornerVerts[0];
  float toNext[3];
  dtVsub(toNext, next, agent.npos);
  toNext[1] = 0.0f;
  const bool anticipate =
      (agent.params.updateFlags & DT_CROWD_ANTICIPATE_TURNS) != 0 && agent.ncorners > 1;
  if (anticipate) {
    float toAfter[3];
    dtVsub(toAfter, &agent.cornerVerts[3], agent.npos);
    toAfter[1] = 0.0f;
    const float nextLength = dtMathSqrtf(dtVdot2D(toNext, toNext));
    const float afterLength = dtMathSqrtf(dtVdot2D(toAfter, toAfter));
    if (afterLength > 1e-3f) dtVscale(toAfter, toAfter, 1.0f / afterLength);
    dtVmad(toNext, toNext, toAfter, -nextLength * 0.5f);
    toNext[1] = 0.0f;
  }
  dtVcopy(direction, toNext);
  dtVnormalize(direction);
}

// From `other` to `agent` across the ground.
void PlanarOffset(const dtCrowdAgent& agent, const dtCrowdAgent& other, float* offset) {
  dtVsub(offset, agent.npos, other.npos);
  offset[1] = 0.0f;
}

// From `start` through `count` corners to `end`.
float LengthThrough(const float* start, const float* corners, int count, const float* end) {
  float length = 0.0f;
  const float* from = start;
  for (int i = 0; i < count; ++i) {
    const float* corner = &corners[i * 3];
    length += dtVdist(from, corner);
    from = corner;
  }
  return length + dtVdist(from, end);
}

// The corners the agent steers by run to the end of its path as it stands.
bool CornersReachTarget(const dtCrowdAgent& agent) {
  const int last = agent.ncorners - 1;
  if (last < 0 || (agent.cornerFlags[last] & DT_STRAIGHTPATH_END) == 0) return false;
  return dtVequal(&agent.cornerVerts[last * 3], agent.corridor.getTarget());
}

}  // namespace

Crowd::Crowd(const dtNavMesh& mesh, const BuildSettings& settings)
    : agents_(std::make_unique<dtCrowdAgent[]>(static_cast<size_t>(settings.maxAgents))),
      capacity_(settings.maxAgents),
      beyondCorners_(static_cast<size_t>(settings.maxAgents), kUnmeasured),
      query_(dtAllocNavMeshQuery()),
      grid_(dtAllocProximityGrid()),
      searched_(kMaxPath),
      steerInterval_(std::max(1, settings.steerInterval)),
      searchesPerFrame_(std::max(1, settings.searchesPerFrame)) {
  active_.reserve(static_cast<size_t>(capacity_));
  ready_ = query_ && grid_ && dtStatusSucceed(query_->init(&mesh, kSearchNodes)) &&
           grid_->init(capacity_ * 4, settings.maxAgentRadius * kGridCellRadii);
  for (int i = 0; ready_ && i < capacity_; ++i) {
    dtCrowdAgent& agent = agents_[static_cast<size_t>(i)];
    agent.active = false;
    ready_ = agent.corridor.init(kMaxPath);
  }
}

Crowd::~Crowd() = default;

int Crowd::AddAgent(const float* position, const dtCrowdAgentParams& params) {
  for (int i = 0; i < capacity_; ++i) {
    dtCrowdAgent& agent = agents_[static_cast<size_t>(i)];
    if (agent.active) continue;
    const float extents[3] = {params.radius * 2.0f, params.height, params.radius * 2.0f};
    float nearest[3];
    dtPolyRef ref = 0;
    query_->findNearestPoly(position, extents, &filter_, &ref, nearest);
    if (ref == 0) dtVcopy(nearest, position);
    agent.corridor.reset(ref, nearest);
    agent.boundary.reset();
    agent.partial = false;
    agent.topologyOptTime = 0.0f;
    agent.nneis = 0;
    agent.ncorners = 0;
    dtVcopy(agent.npos, nearest);
    dtVset(agent.disp, 0.0f, 0.0f, 0.0f);
    dtVset(agent.dvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.nvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.vel, 0.0f, 0.0f, 0.0f);
    agent.params = params;
    agent.desiredSpeed = 0.0f;
    agent.state = ref != 0 ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
    agent.targetState = DT_CROWDAGENT_TARGET_NONE;
    agent.targetRef = 0;
    dtVset(agent.targetPos, 0.0f, 0.0f, 0.0f);
    agent.targetPathqRef = 0;
    agent.targetReplan = false;
    agent.targetReplanTime = 0.0f;
    agent.active = true;
    beyondCorners_[static_cast<size_t>(i)] = kUnmeasured;
    return i;
  }
  return -1;
}

void Crowd::RemoveAgent(int index) {
  if (index >= 0 && index < capacity_) agents_[static_cast<size_t>(index)].active = false;
}

void Crowd::RequestMoveTarget(int index, dtPolyRef ref, const float* position) {
  dtCrowdAgent& agent = EditableAgent(index);
  agent.targetRef = ref;
  dtVcopy(agent.targetPos, position);
  agent.targetState = ref != 0 ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
}

void Crowd::RequestMoveVelocity(int index, const float* velocity) {
  dtCrowdAgent& agent = EditableAgent(index);
  agent.targetRef = 0;
  dtVcopy(agent.targetPos, velocity);
  agent.targetState = DT_CROWDAGENT_TARGET_VELOCITY;
}

void Crowd::ResetMoveTarget(int index) {
  dtCrowdAgent& agent = EditableAgent(index);
  agent.targetRef = 0;
  dtVset(agent.targetPos, 0.0f, 0.0f, 0.0f);
  dtVset(agent.dvel, 0.0f, 0.0f, 0.0f);
  agent.targetState = DT_CROWDAGENT_TARGET_NONE;
}

bool Crowd::SlideTarget(int index, const float* position, float tolerance) {
  dtCrowdAgent& agent = EditableAgent(index);
  dtPathCorridor& corridor = agent.corridor;
  if (!corridor.moveTargetPosition(position, query_.get(), &filter_)) return false;
  if (dtVdist2D(corridor.getTarget(), position) > tolerance) return false;
  dtVcopy(agent.targetPos, corridor.getTarget());
  agent.targetRef = corridor.getLastPoly();
  beyondCorners_[static_cast<size_t>(index)] = kUnmeasured;
  return true;
}

float Crowd::PathLength(int index) {
  const dtCrowdAgent& agent = Agent(index);
  const dtPathCorridor& corridor = agent.corridor;
  if (CornersReachTarget(agent)) {
    return LengthThrough(agent.npos, agent.cornerVerts, agent.ncorners, corridor.getTarget());
  }
  const int last = agent.ncorners - 1;
  const dtPolyRef* path = corridor.getPath();
  const dtPolyRef* end = path + corridor.getPathCount();
  const dtPolyRef* at = last >= 0 ? std::find(path, end, agent.cornerPolys[last]) : end;
  if (at == end) return StraightLength(corridor, agent.npos, 0);
  const float* corner = &agent.cornerVerts[last * 3];
  float& beyond = beyondCorners_[static_cast<size_t>(index)];
  if (beyond < 0.0f) beyond = StraightLength(corridor, corner, static_cast<int>(at - path));
  return LengthThrough(agent.npos, agent.cornerVerts, last, corner) + beyond;
}

// From `from` on the corridor's polygon `first` along the corridor to its end.
float Crowd::StraightLength(const dtPathCorridor& corridor, const float* from, int first) const {
  float corners[kMeasuredCorners * 3];
  int found = 0;
  query_->findStraightPath(from, corridor.getTarget(), corridor.getPath() + first,
                           corridor.getPathCount() - first, corners, nullptr, nullptr, &found,
                           kMeasuredCorners);
  return LengthThrough(from, corners, found, corridor.getTarget());
}

void Crowd::Update(float dt) {
  if (dt <= 0.0f) return;
  ++frame_;
  active_.clear();
  for (int i = 0; i < capacity_; ++i) {
    const dtCrowdAgent& agent = agents_[static_cast<size_t>(i)];
    if (agent.active && agent.state == DT_CROWDAGENT_STATE_WALKING) active_.push_back(i);
  }
  SearchPaths();
  FillGrid();
  for (int index : active_) {
    dtCrowdAgent& agent = EditableAgent(index);
    agent.topologyOptTime += dt;
    if (SteersThisFrame(agent, index, dt)) Sense(agent, index);
    Steer(agent);
    Integrate(agent, dt);
  }
  ResolveOverlaps();
  for (int index : active_) MoveAlongMesh(EditableAgent(index));
}

// A round over the agents waiting for a path, a few searches a frame.
void Crowd::SearchPaths() {
  int searches = 0;
  const int count = static_cast<int>(active_.size());
  for (int step = 0; step < count && searches < searchesPerFrame_; ++step) {
    const int slot = (nextSearch_ + step) % count;
    dtCrowdAgent& agent = EditableAgent(active_[static_cast<size_t>(slot)]);
    if (agent.targetState != DT_CROWDAGENT_TARGET_REQUESTING) continue;
    SearchPath(agent);
    ++searches;
    nextSearch_ = slot + 1;
  }
}

// From where the agent stands to its target; a target it cannot reach becomes the nearest point
// of the last polygon the search got to.
void Crowd::SearchPath(dtCrowdAgent& agent) {
  int count = 0;
  const dtStatus status =
      query_->findPath(agent.corridor.getFirstPoly(), agent.targetRef, agent.npos, agent.targetPos,
                       &filter_, searched_.data(), &count, kMaxPath);
  float end[3];
  dtVcopy(end, agent.targetPos);
  if (dtStatusFailed(status) || count == 0) {
    searched_[0] = agent.corridor.getFirstPoly();
    count = 1;
    dtVcopy(end, agent.npos);
  } else if (searched_[static_cast<size_t>(count - 1)] != agent.targetRef) {
    query_->closestPointOnPoly(searched_[static_cast<size_t>(count - 1)], agent.targetPos, end,
                               nullptr);
  }
  agent.corridor.setCorridor(end, searched_.data(), count);
  agent.partial = searched_[static_cast<size_t>(count - 1)] != agent.targetRef;
  if (agent.partial) {
    agent.targetRef = searched_[static_cast<size_t>(count - 1)];
    dtVcopy(agent.targetPos, end);
  }
  agent.ncorners = 0;  // steers afresh on this frame
  beyondCorners_[static_cast<size_t>(&agent - agents_.get())] = kUnmeasured;
  agent.targetState = DT_CROWDAGENT_TARGET_VALID;
}

void Crowd::FillGrid() {
  grid_->clear();
  for (int index : active_) {
    const dtCrowdAgent& agent = Agent(index);
    const float r = agent.params.radius;
    grid_->addItem(static_cast<unsigned short>(index), agent.npos[0] - r, agent.npos[2] - r,
                   agent.npos[0] + r, agent.npos[2] + r);
  }
}

// On its turn in the stagger, with a fresh path, or when it would pass its next corner before
// its next turn.
bool Crowd::SteersThisFrame(const dtCrowdAgent& agent, int index, float dt) const {
  if ((frame_ + static_cast<unsigned>(index)) % static_cast<unsigned>(steerInterval_) == 0) {
    return true;
  }
  if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
  if (agent.ncorners == 0) return true;
  // The path's end needs no turn, and an agent at rest passes nothing.
  if ((agent.cornerFlags[0] & DT_STRAIGHTPATH_END) != 0) return false;
  const float speed = dtVlen(agent.vel);
  if (speed <= kRestSpeed) return false;
  const float reach = speed * dt * static_cast<float>(steerInterval_);
  return dtVdist2DSqr(agent.npos, &agent.cornerVerts[0]) <= Sqr(reach + agent.params.radius);
}

// The costly part of a step: the neighbours around the agent and its path's next corners.
void Crowd::Sense(dtCrowdAgent& agent, int index) {
  FindNeighbours(agent, index);
  if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) {
    agent.ncorners = 0;
    return;
  }
  const int before = agent.ncorners;
  const dtPolyRef lastPoly = before > 0 ? agent.cornerPolys[before - 1] : 0;
  float lastCorner[3] = {0.0f, 0.0f, 0.0f};
  if (before > 0) dtVcopy(lastCorner, &agent.cornerVerts[(before - 1) * 3]);
  agent.ncorners =
      agent.corridor.findCorners(agent.cornerVerts, agent.cornerFlags, agent.cornerPolys,
                                 kSteerCorners, query_.get(), &filter_);
  // The path beyond the last corner keeps its length while that corner stays.
  const int last = agent.ncorners - 1;
  if (last < 0 || agent.cornerPolys[last] != lastPoly ||
      !dtVequal(&agent.cornerVerts[last * 3], lastCorner)) {
    beyondCorners_[static_cast<size_t>(index)] = kUnmeasured;
  }
  const unsigned char flags = agent.params.updateFlags;
  if ((flags & DT_CROWD_OPTIMIZE_VIS) != 0 && agent.ncorners > 0) {
    const float* target = &agent.cornerVerts[std::min(1, agent.ncorners - 1) * 3];
    agent.corridor.optimizePathVisibility(target, agent.params.pathOptimizationRange, query_.get(),
                                          &filter_);
  }
  if ((flags & DT_CROWD_OPTIMIZE_TOPO) != 0 && agent.topologyOptTime >= kTopologyInterval) {
    agent.corridor.optimizePathTopology(query_.get(), &filter_);
    agent.topologyOptTime = 0.0f;
  }
}

// The nearest agents within the agent's query range, nearest first.
void Crowd::FindNeighbours(dtCrowdAgent& agent, int index) {
  constexpr int kCandidates = 32;
  unsigned short ids[kCandidates];
  const float range = agent.params.collisionQueryRange;
  const int found =
      grid_->queryItems(agent.npos[0] - range, agent.npos[2] - range, agent.npos[0] + range,
                        agent.npos[2] + range, ids, kCandidates);
  agent.nneis = 0;
  for (int i = 0; i < found; ++i) {
    const int other = ids[i];
    if (other == index) continue;
    const dtCrowdAgent& neighbour = Agent(other);
    float diff[3];
    dtVsub(diff, agent.npos, neighbour.npos);
    if (std::abs(diff[1]) >= (agent.params.height + neighbour.params.height) / 2.0f) continue;
    diff[1] = 0.0f;
    const float distance = dtVlenSqr(diff);
    if (distance > Sqr(range)) continue;
    int at = std::min(agent.nneis, DT_CROWDAGENT_MAX_NEIGHBOURS - 1);
    if (agent.nneis == DT_CROWDAGENT_MAX_NEIGHBOURS && distance >= agent.neis[at].dist) continue;
    while (at > 0 && agent.neis[at - 1].dist > distance) {
      agent.neis[at] = agent.neis[at - 1];
      --at;
    }
    agent.neis[at] = {other, distance};
    agent.nneis = std::min(agent.nneis + 1, DT_CROWDAGENT_MAX_NEIGHBOURS);
  }
}

// The velocity the agent wants this frame: along its corners, slowing at the end of the path,
// or the one it was given.
void Crowd::Steer(dtCrowdAgent& agent) const {
  if (agent.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
    dtVcopy(agent.dvel, agent.targetPos);
    agent.desiredSpeed = dtVlen(agent.targetPos);
  } else if (agent.targetState == DT_CROWDAGENT_TARGET_VALID && agent.ncorners > 0) {
    float direction[3];
    SteerDirection(agent, direction);
    const float slowDown = agent.params.radius * kSlowDownRadii;
    const float scale = DistanceToGoal(agent, slowDown) / slowDown;
    agent.desiredSpeed = agent.params.maxSpeed;
    dtVscale(agent.dvel, direction, agent.desiredSpeed * scale);
  } else {
    dtVset(agent.dvel, 0.0f, 0.0f, 0.0f);
    agent.desiredSpeed = 0.0f;
  }
  if ((agent.params.updateFlags & DT_CROWD_SEPARATION) != 0) KeepApart(agent);
  dtVcopy(agent.nvel, agent.dvel);
}

// Bends the wanted velocity away from the neighbours, the nearer the harder.
void Crowd::KeepApart(dtCrowdAgent& agent) const {
  const float reach = agent.params.collisionQueryRange;
  float push[3] = {0.0f, 0.0f, 0.0f};
  float weights = 0.0f;
  for (int i = 0; i < agent.nneis; ++i) {
    const dtCrowdAgent& neighbour = Agent(agent.neis[i].idx);
    float diff[3];
    PlanarOffset(agent, neighbour, diff);
    const float distanceSqr = dtVlenSqr(diff);
    if (distanceSqr < 1e-5f || distanceSqr > Sqr(reach)) continue;
    const float distance = dtMathSqrtf(distanceSqr);
    const float weight = agent.params.separationWeight * (1.0f - distanceSqr / Sqr(reach));
    dtVmad(push, push, diff, weight / distance);
    weights += 1.0f;
  }
  if (weights <= 1e-4f) return;
  dtVmad(agent.dvel, agent.dvel, push, 1.0f / weights);
  const float speedSqr = dtVlenSqr(agent.dvel);
  const float wantedSqr = Sqr(agent.desiredSpeed);
  if (speedSqr > wantedSqr && speedSqr > 0.0f) {
    dtVscale(agent.dvel, agent.dvel, wantedSqr / speedSqr);
  }
}

// Changes the velocity towards the wanted one as fast as the agent's acceleration allows.
void Crowd::Integrate(dtCrowdAgent& agent, float dt) {
  float change[3];
  dtVsub(change, agent.nvel, agent.vel);
  const float most = agent.params.maxAcceleration * dt;
  const float size = dtVlen(change);
  if (size > most) dtVscale(change, change, most / size);
  dtVadd(agent.vel, agent.vel, change);
  if (dtVlen(agent.vel) > kRestSpeed) {
    dtVmad(agent.npos, agent.npos, agent.vel, dt);
  } else {
    dtVset(agent.vel, 0.0f, 0.0f, 0.0f);
  }
}

// Pushes overlapping neighbours apart, each taking half the overlap.
void Crowd::ResolveOverlaps() {
  for (int pass = 0; pass < kOverlapPasses; ++pass) {
    for (int index : active_) {
      dtCrowdAgent& agent = EditableAgent(index);
      dtVset(agent.disp, 0.0f, 0.0f, 0.0f);
      float weights = 0.0f;
      for (int i = 0; i < agent.nneis; ++i) {
        const dtCrowdAgent& neighbour = Agent(agent.neis[i].idx);
        float diff[3];
        PlanarOffset(agent, neighbour, diff);
        const float reach = agent.params.radius + neighbour.params.radius;
        const float distanceSqr = dtVlenSqr(diff);
        if (distanceSqr > Sqr(reach)) continue;
        const float distance = dtMathSqrtf(distanceSqr);
        float overlap = reach - distance;
        if (distance < 1e-4f) {
          // On top of each other: the lower index steps aside along its own sideways.
          if (index > agent.neis[i].idx) continue;
          dtVset(diff, -agent.dvel[2], 0.0f, agent.dvel[0]);
          if (dtVlenSqr(diff) < 1e-8f) dtVset(diff, 1.0f, 0.0f, 0.0f);
          overlap = 0.01f;
        } else {
          overlap = (1.0f / distance) * (overlap * 0.5f) * kOverlapShare;
        }
        dtVmad(agent.disp, agent.disp, diff, overlap);
        weights += 1.0f;
      }
      if (weights > 1e-4f) dtVscale(agent.disp, agent.disp, 1.0f / weights);
    }
    for (int index : active_) {
      dtCrowdAgent& agent = EditableAgent(index);
      dtVadd(agent.npos, agent.npos, agent.disp);
    }
  }
}

// Slides the agent's corridor to where it moved, keeping it on the mesh; an agent with no path
// keeps a corridor of the one polygon it stands on.
void Crowd::MoveAlongMesh(dtCrowdAgent& agent) {
  if (dtVdist2DSqr(agent.npos, agent.corridor.getPos()) > 0.0f) {
    agent.corridor.movePosition(agent.npos, query_.get(), &filter_);
  }
  dtVcopy(agent.npos, agent.corridor.getPos());
  if (!Steered(agent) && agent.targetState != DT_CROWDAGENT_TARGET_REQUESTING) {
    agent.corridor.reset(agent.corridor.getFirstPoly(), agent.npos);
    agent.partial = false;
  }
}

}  // namespace nav
