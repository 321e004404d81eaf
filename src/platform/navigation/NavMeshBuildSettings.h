#pragma once

// How a navigation mesh is built and which agents it serves. Lengths are world units.
struct NavMeshBuildSettings {
  // The agent the walkable area is shaped for: the area keeps agentRadius away from walls and
  // solids, needs agentHeight of clearance, steps up to agentMaxClimb and walks slopes up to
  // agentMaxSlope degrees.
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;

  // Voxel size of the rasterised level (horizontal, vertical). Smaller is more exact and slower.
  float cellSize = 0.25f;
  float cellHeight = 0.2f;
  // Tile side in cells [16..192]. A carving obstacle rebuilds the tiles it touches.
  int tileSize = 48;
  // How far a simplified wall edge may stray from the voxel outline.
  float maxSimplificationError = 1.3f;
  // Threads rasterising tiles during a build [0..16]; 0 takes one per core (at most 8). The
  // mesh is the same whatever the count.
  int buildThreads = 0;

  // Obstacles that can carve at the same time [1..65535].
  int maxObstacles = 512;
  // Tiles rebuilt per frame at most while obstacles change (the rest wait for later frames).
  int maxTileRebuildsPerFrame = 8;

  // Crowd agents (per-agent paths and avoidance) the mesh can hold at once, and the largest
  // radius one may have.
  int maxAgents = 2560;
  float maxAgentRadius = 1.5f;
};
