#pragma once

// The meshes made in this process. Included by the kit's own sources only, as MeshBuild.h is.

#include "platform/nav/BuildSettings.h"
#include "platform/nav/LevelGeometry.h"
#include "platform/nav/MeshBuild.h"

namespace nav {

// A mesh of its own for `geometry` made with `settings`. Building one takes far longer than
// loading its level, and a level loaded again, in this world or in a new one (each game session
// makes its own), stands as it stood: so the tiles of the few meshes asked for last are kept, by
// exactly what they were made of, and a mesh asked for again is made from them. Thread-safe.
NavMeshPtr MeshOf(const LevelGeometry& geometry, const BuildSettings& settings);

}  // namespace nav
