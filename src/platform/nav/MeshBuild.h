#pragma once

// Recast's side of the navigation kit: a level's triangles in, a Detour mesh out. Included by the
// kit's own sources only, which keep Recast and Detour out of every other header.

#include <memory>
#include <vector>

#include <DetourNavMesh.h>

#include "platform/nav/BuildSettings.h"
#include "platform/nav/LevelGeometry.h"

namespace nav {

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// What a mesh is made of: its grid and Detour's data for each tile with something to walk on, in
// the order the tiles are added.
struct MeshData {
  dtNavMeshParams params{};
  std::vector<std::vector<unsigned char>> tiles;
};

// The walkable surface of `geometry`, tile by tile; no tiles when nothing in it can be walked on.
MeshData BuildMeshData(const LevelGeometry& geometry, const BuildSettings& settings);

// A mesh of its own made from `data`; null when it has no tiles.
NavMeshPtr MakeMesh(const MeshData& data);

}  // namespace nav
