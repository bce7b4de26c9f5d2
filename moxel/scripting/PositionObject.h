#pragma once
// A plain position with a radius: the points of point lists (waypoints, areas, objective
// points) and the dropship's landing point. Its name and radius are written by its owner.

#include "scripting/MissionObject.h"

namespace moxel {

class PositionObject : public MissionObject {
public:
    PositionObject();
    // `radiusMetres` is kept as a fraction of the map side; the rotation starts at 0.
    PositionObject(GroundPoint position, float radiusMetres);
    PositionObject(const PositionObject& other, const std::string& newName);

    void Draw(bool dimmed, const ObjectView& view, bool rotationFlag) const override;
    void Write(RecordWriter& out) const override;
    bool Read(std::FILE* file) override;
    // The marker's, not the position's own radius.
    float PickRadius() const override;

    float GetRadius() const { return radius * MapSize; }
    void SetRadius(float metres) { radius = metres / MapSize; }

private:
    float radius = 0; // map fractions
};

} // namespace moxel
