#include "platform/nav/MeshBuild.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <thread>
#include <vector>

#include <sched.h>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/engine/OwnThreads.h"

namespace nav {

namespace {

// Polygons are all of one kind: walkable ground.
constexpr unsigned short kWalkFlag = 1;
// Threads that make tiles at once, the caller's among them.
constexpr size_t kMostBuildThreads = 8;

template <class T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield,
                                RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailMesh =
    std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

int Cells(float length, float cell) {
  return static_cast<int>(std::ceil(length / cell));
}

// The grid shared by every tile; a tile's own bounds are set by TileConfig.
rcConfig BaseConfig(const BuildSettings& s) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentMaxSlope;
  c.walkableHeight = Cells(s.agentHeight, s.cellHeight);
  c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  c.walkableRadius = Cells(s.agentRadius, s.cellSize);
  c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  c.maxSimplificationError = s.edgeMaxError;
  c.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
  c.mergeRegionArea = static_cast<int>(s.mergeRegionSize * s.mergeRegionSize);
  c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  c.tileSize = s.tileCells;
  // Room around a tile for the erosion and the region borders to see past its edge.
  c.borderSize = c.walkableRadius + 3;
  c.width = c.tileSize + c.borderSize * 2;
  c.height = c.width;
  c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
  c.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  return c;
}

struct TileInput {
  const LevelGeometry& geometry;
  const std::vector<unsigned char>& areas;  // per triangle
  const BuildSettings& settings;
  rcConfig config;  // bounds set for the tile
  int x = 0;
  int y = 0;
};

// Recast, step by step, for one tile: rasterise, filter what cannot be stood on, carve the
// agent's radius, partition into regions, trace and simplify outlines, make polygons and their
// detail meshes. An empty tile is no failure.
bool BuildPolygons(rcContext& ctx, TileInput& in, PolyMesh& poly, DetailMesh& detail) {
  rcConfig& c = in.config;
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
    return false;
  }
  if (!rcRasterizeTriangles(&ctx, in.geometry.vertices.data(), in.geometry.VertexCount(),
                            in.geometry.triangles.data(), in.areas.data(),
                            in.geometry.TriangleCount(), *solid, c.walkableClimb)) {
    return false;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

  Compact compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *compact)) {
    return false;
  }
  solid.reset();
  if (compact->spanCount == 0) return true;
  if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *compact) ||
      !rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, c.borderSize, c.minRegionArea, c.mergeRegionArea)) {
    return false;
  }
  Contours contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *compact, c.maxSimplificationError, c.maxEdgeLen, *contours)) {
    return false;
  }
  if (contours->nconts == 0) return true;
  poly.reset(rcAllocPolyMesh());
  detail.reset(rcAllocPolyMeshDetail());
  return poly && detail && rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *poly) &&
         rcBuildPolyMeshDetail(&ctx, *poly, *compact, c.detailSampleDist, c.detailSampleMaxError,
                               *detail);
}

// Detour's tile data for one tile; empty for a tile with nothing to walk on.
std::vector<unsigned char> BuildTileData(TileInput& in) {
  rcContext ctx(false);
  PolyMesh poly;
  DetailMesh detail;
  if (!BuildPolygons(ctx, in, poly, detail) || !poly || poly->npolys == 0) return {};
  for (int i = 0; i < poly->npolys; ++i) {
    if (poly->areas[i] == RC_WALKABLE_AREA) poly->flags[i] = kWalkFlag;
  }
  dtNavMeshCreateParams p{};
  p.verts = poly->verts;
  p.vertCount = poly->nverts;
  p.polys = poly->polys;
  p.polyAreas = poly->areas;
  p.polyFlags = poly->flags;
  p.polyCount = poly->npolys;
  p.nvp = poly->nvp;
  p.detailMeshes = detail->meshes;
  p.detailVerts = detail->verts;
  p.detailVertsCount = detail->nverts;
  p.detailTris = detail->tris;
  p.detailTriCount = detail->ntris;
  p.walkableHeight = in.settings.agentHeight;
  p.walkableRadius = in.settings.agentRadius;
  p.walkableClimb = in.settings.agentMaxClimb;
  p.tileX = in.x;
  p.tileY = in.y;
  rcVcopy(p.bmin, poly->bmin);
  rcVcopy(p.bmax, poly->bmax);
  p.cs = in.config.cs;
  p.ch = in.config.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return {};
  std::vector<unsigned char> tile(data, data + size);
  dtFree(data);
  return tile;
}

// The cores this process may run on, which a pinned run holds to fewer than the machine has.
size_t UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

// The tiles do not depend on one another: every core takes the next tile not yet made (this thread
// alone where the game starts no threads of its own). They are handed back in the order given,
// so the mesh comes out the same on any number of cores.
std::vector<std::vector<unsigned char>> BuildTiles(std::vector<TileInput>& tiles) {
  if (tiles.empty()) return {};
  std::vector<std::vector<unsigned char>> made(tiles.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < tiles.size(); i = next++) made[i] = BuildTileData(tiles[i]);
  };
  const size_t helpers =
      engine::kOwnThreads ? std::min({UsableCores(), kMostBuildThreads, tiles.size()}) - 1 : 0;
  {
    std::vector<std::jthread> threads;
    for (size_t h = 0; h < helpers; ++h) threads.emplace_back(work);
    work();
  }
  return made;
}

}  // namespace

MeshData BuildMeshData(const LevelGeometry& geometry, const BuildSettings& settings) {
  if (geometry.Empty()) return {};
  rcConfig base = BaseConfig(settings);
  float bmin[3];
  float bmax[3];
  rcCalcBounds(geometry.vertices.data(), geometry.VertexCount(), bmin, bmax);
  int gridWidth = 0;
  int gridHeight = 0;
  rcCalcGridSize(bmin, bmax, base.cs, &gridWidth, &gridHeight);
  const int tilesX = (gridWidth + base.tileSize - 1) / base.tileSize;
  const int tilesY = (gridHeight + base.tileSize - 1) / base.tileSize;

  // A polygon reference holds the tile, the polygon and a salt; the tiles take the bits they need.
  const int tileBits = std::min(
      static_cast<int>(std::bit_width(std::bit_ceil(static_cast<unsigned>(tilesX * tilesY)))) - 1,
      14);
  MeshData made;
  dtNavMeshParams& params = made.params;
  rcVcopy(params.orig, bmin);
  params.tileWidth = static_cast<float>(base.tileSize) * base.cs;
  params.tileHeight = params.tileWidth;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);

  std::vector<unsigned char> areas(static_cast<size_t>(geometry.TriangleCount()), 0);
  rcContext ctx(false);
  rcMarkWalkableTriangles(&ctx, settings.agentMaxSlope, geometry.vertices.data(),
                          geometry.VertexCount(), geometry.triangles.data(),
                          geometry.TriangleCount(), areas.data());
  std::vector<TileInput> tiles;
  const float border = static_cast<float>(base.borderSize) * base.cs;
  for (int y = 0; y < tilesY; ++y) {
    for (int x = 0; x < tilesX; ++x) {
      TileInput& in = tiles.emplace_back(TileInput{geometry, areas, settings, base, x, y});
      in.config.bmin[0] = bmin[0] + static_cast<float>(x) * params.tileWidth - border;
      in.config.bmin[1] = bmin[1];
      in.config.bmin[2] = bmin[2] + static_cast<float>(y) * params.tileHeight - border;
      in.config.bmax[0] = bmin[0] + static_cast<float>(x + 1) * params.tileWidth + border;
      in.config.bmax[1] = bmax[1];
      in.config.bmax[2] = bmin[2] + static_cast<float>(y + 1) * params.tileHeight + border;
    }
  }
  for (std::vector<unsigned char>& tile : BuildTiles(tiles)) {
    if (!tile.empty()) made.tiles.push_back(std::move(tile));
  }
  return made;
}

NavMeshPtr MakeMesh(const MeshData& data) {
  if (data.tiles.empty()) return nullptr;
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&data.params))) return nullptr;
  bool any = false;
  for (const std::vector<unsigned char>& tile : data.tiles) {
    // Detour keeps the bytes it is given and frees them with the mesh.
    const int size = static_cast<int>(tile.size());
    auto* copy = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    if (!copy) continue;
    std::copy(tile.begin(), tile.end(), copy);
    if (dtStatusFailed(mesh->addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(copy);
      continue;
    }
    any = true;
  }
  return any ? std::move(mesh) : nullptr;
}

}  // namespace nav
