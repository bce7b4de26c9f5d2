#pragma once
// The terrain mission objects stand on and the slope map their footprints go into. Both
// belong to the open map document, which sets them when it is made and clears them when it
// goes; objects made while none is set stand at height 0 and stamp no footprint.

namespace moxel {

class TerrainLayers;
class SlopeMap;

void SetObjectWorld(const TerrainLayers* terrain, SlopeMap* slopeMap);
void ClearObjectWorld();
const TerrainLayers* ObjectTerrain();
SlopeMap* ObjectSlopeMap();

} // namespace moxel
