#pragma once

namespace nav {

// How a level's navigation mesh is made and how many agents its crowd carries. Every default
// lives here. Lengths in world units; the mesh is shrunk by `agentRadius` from walls and ledges,
// so agents of that radius keep clear of them.
struct BuildSettings {
  float cellSize = 0.3f;           // units; the grid the level is sampled on, across
  float cellHeight = 0.2f;         // units; the same, upwards
  float agentRadius = 0.5f;        // units kept clear of walls and ledges
  float agentHeight = 2.0f;        // units of headroom an agent needs
  float agentMaxClimb = 0.9f;      // units; a higher step is a wall
  float agentMaxSlope = 45.0f;     // degrees; a steeper surface is not walked on
  int tileCells = 64;              // cells along a tile's edge; the mesh is built tile by tile
  float minRegionSize = 8.0f;      // cells along the edge of the smallest island kept
  float mergeRegionSize = 20.0f;   // cells; smaller regions are merged into larger ones
  float edgeMaxLength = 12.0f;     // units; longer outline edges are split
  float edgeMaxError = 1.3f;       // cells an outline may stray from the level's edge
  float detailSampleDistance = 6;  // cells between the height samples of the detail mesh
  float detailSampleMaxError = 1;  // cells the detail mesh may stray from the surface
  int maxAgents = 1024;            // agents the crowd holds at once
  float maxAgentRadius = 2.0f;     // units; larger agents are treated as this size
  float placementSearch = 10.0f;   // units; how far off the mesh an agent may stand and join
  int steerInterval = 6;           // frames between an agent's looks along its path and around it
  int searchesPerFrame = 8;        // path searches a frame; further requests wait their turn

  friend bool operator==(const BuildSettings&, const BuildSettings&) = default;
};

}  // namespace nav
