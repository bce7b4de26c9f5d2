#pragma once
// A plain position with a radius: the points of point lists (waypoints, areas, objective
// points) and the dropship's landing point. Its name and radius are written by its owner.

#include "scripting/MissionObject.h"

namespace moxel {

class PositionObject : public MissionObject {
public:
    PositionObject();
    // The rotation starts at 0.
    PositionObject(GroundPoint position, float radiusMetres);
    PositionObject(const PositionObject& other, const std::string& newName);

    void Draw(bool dimmed, const ObjectView& view, bool rotationFlag) const override;
    void Write(RecordWriter& out) const override;
    bool Read(std::FILE* file) override;
    // The marker's, not the position's own radius.
    float PickRadius() const override;

    float GetRadius() const { return radiusMetres; }
    void SetRadius(float metres) { radiusMetres = metres; }

private:
    // Kept in metres as read and typed: the round trip through a map fraction
    // (30 / 6400 * 6400) does not give the float back, so every resave would change the
    // ranges in the script file. Drawing takes the fraction, the same value as ever.
    float radiusMetres = 0;
};

} // namespace moxel
