#pragma once

#include <memory>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourProximityGrid.h>

namespace nav {

struct BuildSettings;

// The agents of one navigation mesh, steered along their corridors as Detour's own crowd steers
// them (turns anticipated, neighbours kept apart, overlaps pushed out), but with a level of
// detail: the costly part of an agent's step (finding its path's next corners, shortening the
// path, gathering its neighbours) runs on one frame in `steerInterval`, staggered over the
// agents, or sooner when the agent is about to reach its next corner. Every frame each agent
// still steers for its corners, keeps clear of the neighbours it knows and moves along the
// mesh, so motion stays smooth. Path searches are spread out too: at most `searchesPerFrame` a
// frame; the rest wait their turn, their paths pending.
//
// The agent records are Detour's, so code that reads a dtCrowdAgent reads these the same way.
// Only the states Walking and the target states None, Requesting, Valid, Failed and Velocity are
// used: the mesh never changes once built, so no path goes stale.
class Crowd {
 public:
  Crowd(const dtNavMesh& mesh, const BuildSettings& settings);
  ~Crowd();
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  // False when the mesh's searches could not be set up.
  bool Ready() const { return ready_; }

  // The agent's index, or -1 when the crowd is full.
  int AddAgent(const float* position, const dtCrowdAgentParams& params);
  void RemoveAgent(int index);
  const dtCrowdAgent& Agent(int index) const { return agents_[static_cast<size_t>(index)]; }
  dtCrowdAgent& EditableAgent(int index) { return agents_[static_cast<size_t>(index)]; }

  // Plans a path to `position` on polygon `ref` when the agent's turn for a search comes.
  void RequestMoveTarget(int index, dtPolyRef ref, const float* position);
  // Moves the agent at `velocity`, dropping its path.
  void RequestMoveVelocity(int index, const float* velocity);
  // Stops planning and steering the agent; it comes to rest.
  void ResetMoveTarget(int index);

  // Slides the end of the agent's path to `position` along the mesh; false, with the path
  // unchanged in its end, when the slide ends farther than `tolerance` from it.
  bool SlideTarget(int index, const float* position, float tolerance);

  // Along the agent's path, from where it stands to the path's end. The part beyond the corners
  // it steers by is measured once per new set of corners.
  float PathLength(int index);

  void Update(float dt);

 private:
  struct Free {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    void operator()(dtProximityGrid* grid) const { dtFreeProximityGrid(grid); }
  };

  void SearchPaths();
  void SearchPath(dtCrowdAgent& agent);
  void FillGrid();
  bool SteersThisFrame(const dtCrowdAgent& agent, int index, float dt) const;
  void Sense(dtCrowdAgent& agent, int index);
  void FindNeighbours(dtCrowdAgent& agent, int index);
  void Steer(dtCrowdAgent& agent) const;
  void KeepApart(dtCrowdAgent& agent) const;
  static void Integrate(dtCrowdAgent& agent, float dt);
  void ResolveOverlaps();
  void MoveAlongMesh(dtCrowdAgent& agent);
  float StraightLength(const dtPathCorridor& corridor, const float* from, int first) const;

  // Made once: an agent's corridor owns its path buffer, so the records are never copied.
  std::unique_ptr<dtCrowdAgent[]> agents_;
  int capacity_;
  // Per agent: the length of its path beyond its corners, negative until measured.
  std::vector<float> beyondCorners_;
  std::vector<int> active_;  // indices of the agents in use, rebuilt each frame
  std::unique_ptr<dtNavMeshQuery, Free> query_;
  std::unique_ptr<dtProximityGrid, Free> grid_;
  dtQueryFilter filter_;
  std::vector<dtPolyRef> searched_;  // one path search's result
  int steerInterval_;
  int searchesPerFrame_;
  int nextSearch_ = 0;  // where the round of path searches goes on next frame
  unsigned frame_ = 0;  // frames stepped, for the staggered steering
  bool ready_ = false;
};

}  // namespace nav
