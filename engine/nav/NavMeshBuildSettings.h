#pragma once

namespace engine::nav {

/// How a navigation mesh is baked: the walking agent it is made for and the voxel grid it is sampled on.
struct NavMeshBuildSettings {
    float agentRadius = 0.3f;          ///< metres kept free from walls
    float agentHeight = 1.8f;          ///< metres of headroom needed
    float agentClimb = 0.4f;           ///< highest step walked up (metres)
    float agentMaxSlope = 45.0f;       ///< steepest walkable slope (degrees, 0..90)
    float cellSize = 0.1f;             ///< horizontal voxel size (metres); smaller is finer and slower
    float cellHeight = 0.05f;          ///< vertical voxel size (metres)
    float minRegionArea = 4.0f;        ///< islands smaller than this (square metres) are dropped
    float mergeRegionArea = 16.0f;     ///< regions smaller than this (square metres) merge into neighbours
    float maxEdgeLength = 12.0f;       ///< longest polygon edge along walls (metres)
    float maxEdgeError = 1.3f;         ///< contour simplification (voxels)
    float detailSampleDistance = 0.6f; ///< height detail sampling step (metres)
    float detailMaxError = 0.05f;      ///< height detail tolerance (metres)
};

} // namespace engine::nav
