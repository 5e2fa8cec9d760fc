#pragma once
// How a navigation mesh and its crowd are built.
#include "platform/runtime/Math.h"

namespace nav {

struct NavSettings {
  // --- Mesh ---
  // The mesh is carved for the smallest agent: obstacles and the ground's edge
  // keep `agentRadius` clear. Larger agents (squads, up to `maxAgentRadius`)
  // use the same mesh with their own radius in the crowd, which keeps them
  // apart from each other and steers them clear of walls, but their centres
  // may come as close to a wall as `agentRadius`.
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.3f;        // horizontal voxel size; obstacle outlines are this accurate
  float cellHeight = 0.2f;

  // --- Crowd ---
  int maxAgents = 256;
  float maxAgentRadius = 6.0f;

  // --- Placement ---
  // An agent that is enabled, warped or moved by the game lands on the nearest
  // mesh point within this box around its object; with none there it is not
  // on the mesh. Kept small so that a point inside an obstacle or beyond the
  // ground reads as off the mesh.
  rt::Vec3 placementReach{1.0f, 2.0f, 1.0f};
  // A destination off the mesh is replaced by the nearest mesh point within
  // this box; farther away, SetDestination fails.
  rt::Vec3 destinationReach{20.0f, 4.0f, 20.0f};
};

}  // namespace nav
