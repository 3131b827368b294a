#pragma once

namespace Platform {

/// How a navigation mesh is built for one kind of agent; the game uses the settings of id 0.
struct NavMeshBuildSettings {
    int AgentTypeID = 0;
    float AgentRadius = 0.2f;  ///< Metres kept clear of walls.
    float AgentHeight = 1.0f;  ///< Metres of headroom a walkable cell needs.
    float AgentClimb = 0.2f;   ///< Highest step walked up, metres.
    float AgentSlope = 45.0f;  ///< Steepest walkable slope, degrees.
    float VoxelSize = 0.05f;   ///< Horizontal cell size, metres.
    float VoxelHeight = 0.02f; ///< Vertical cell size, metres.
    int TileSize = 48;         ///< Cells per tile side; carving rebuilds whole tiles.
};

} // namespace Platform
