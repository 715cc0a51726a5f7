#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Kit.h"
#include "platform/nav/BuildSettings.h"

namespace engine {
class World;
}

namespace nav {

class NavAgent;

// The navigation of one world: a mesh of the level's walkable surface, made from its static
// colliders (see LevelGeometry.h), and a crowd that steers every enabled NavAgent along it. A kit
// of the world, run in its Frame phase after the per-frame hooks: it hands the agents' requests
// to the crowd, steps the crowd on scaled time (nothing moves at time scale 0) and moves each
// agent's object to its place in the crowd.
//
// The mesh is built on the first frame with an agent after each scene load, when the level's
// objects are in place, or at once with Build. A level whose colliders stand as they stood when
// a mesh was last made for them, in this world or another of the process, gets that mesh again
// rather than a new build (MeshStore.h). A world with no static colliders has no mesh; its
// agents then head straight for their destinations.
//
// A frame allocates nothing: the crowd and its path searches are sized once, when the mesh is
// built.
class NavMesh : public engine::Kit {
 public:
  // Makes the world's navigation, which the world owns from then on: kits::AddKits makes every kit.
  static NavMesh& Add(engine::World& world);
  // The world's navigation, made with the other kits.
  static NavMesh& Of(engine::World& world);
  // For World::AddKit only: Add is the way to make one.
  explicit NavMesh(engine::World& world);
  ~NavMesh() override;

  // Read at the next build.
  BuildSettings& Settings();
  // Makes the mesh from the colliders in the world now, and puts every agent on it anew.
  void Build();
  bool HasMesh() const;
  // Agents currently steered by the crowd.
  int CrowdSize() const;

  // For NavAgent: an agent takes part while enabled on an active object.
  void Join(NavAgent& agent);
  void Leave(NavAgent& agent);
  float RemainingDistance(const NavAgent& agent) const;
  bool PathPending(const NavAgent& agent) const;

  void RunPhase(engine::Phase phase) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nav
