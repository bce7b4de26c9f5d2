#pragma once
// The playfield: the square part of the map in which the mission is played. Its origin (the
// south-west corner) and side are kept in the environment settings and saved with them.

#include "terrain/EnvironmentSettings.h"
#include "terrain/MapGeometry.h"

namespace moxel {

// The playfield never comes nearer than this to the map's edge.
constexpr float kPlayfieldBorder = 500.0f;
constexpr float kMinPlayfieldAspect = kHeightCellSize * 128;
constexpr float kMaxPlayfieldAspect = kMapSize - 2 * kPlayfieldBorder;
// The edit mode grows and shrinks the playfield by this much.
constexpr float kPlayfieldAspectStep = 100.0f;

// Metres; covers X from originX to originX + aspect and Z from originZ to originZ + aspect.
struct Playfield {
    float originX = kPlayfieldBorder;
    float originZ = kPlayfieldBorder;
    float aspect = kMaxPlayfieldAspect;

    // The bounds in map coordinates; v grows southward, so vMin is the north edge.
    float UMin() const { return originX / kMapSize; }
    float UMax() const { return (originX + aspect) / kMapSize; }
    float VMin() const { return 1 - (originZ + aspect) / kMapSize; }
    float VMax() const { return 1 - originZ / kMapSize; }
    // The origin in map coordinates and the side in map units, as the slope map takes them.
    MapPoint OriginUV() const { return MapPoint{originX / kMapSize, 1 - originZ / kMapSize}; }
    float AspectU() const { return aspect / kMapSize; }

    // True when the playfield keeps the border and its side lies between the smallest and the
    // largest. Values read from a file are used as they stand even when this is false.
    bool WithinLimits() const;

    // The edit mode's moves, each keeping the limits. The origin goes to the world point, each
    // coordinate raised to the border or lowered so that the square ends at the far border.
    void MoveOriginTo(float x, float z);
    // One step larger, at most the largest side, then cut to the far border.
    void Grow();
    // One step smaller, at least the smallest side.
    void Shrink();
};

Playfield PlayfieldOf(const EnvironmentSettings& environment);
void SetPlayfield(EnvironmentSettings& environment, const Playfield& playfield);

} // namespace moxel
