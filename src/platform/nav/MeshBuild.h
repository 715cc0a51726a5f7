#pragma once

// Recast's side of the navigation kit: a level's triangles in, a Detour mesh out. Included by the
// kit's own sources only, which keep Recast and Detour out of every other header.

#include <memory>

#include <DetourNavMesh.h>

#include "platform/nav/BuildSettings.h"
#include "platform/nav/LevelGeometry.h"

namespace nav {

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// The walkable surface of `geometry`, tile by tile; null when nothing in it can be walked on.
NavMeshPtr BuildMesh(const LevelGeometry& geometry, const BuildSettings& settings);

}  // namespace nav
