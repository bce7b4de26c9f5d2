/*
 * Holds the current terrain and slope map as two borrowed pointers that are replaced together;
 * whoever set them must clear them before they are destroyed.
 */
#include "scripting/ObjectWorld.h"

namespace moxel {
namespace {

const TerrainLayers* gTerrain = nullptr;
SlopeMap* gSlopeMap = nullptr;

} // namespace

void SetObjectWorld(const TerrainLayers* terrain, SlopeMap* slopeMap) {
    gTerrain = terrain;
    gSlopeMap = slopeMap;
}

void ClearObjectWorld() {
    SetObjectWorld(nullptr, nullptr);
}

const TerrainLayers* ObjectTerrain() {
    return gTerrain;
}

SlopeMap* ObjectSlopeMap() {
    return gSlopeMap;
}

} // namespace moxel
