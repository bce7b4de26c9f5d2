#pragma once
// The things a mission places on the map: entities, squads, props, drop zones and plain
// positions with a radius. Each keeps its place in world metres and in map fractions (always
// consistent), its rotation, the position it had before the last drag, and knows how to draw,
// write, read and pick itself. Owners (actions, orders, the prop container) write their own
// lines first and let the object append its lines; reading goes the same way round.

#include "refdata/ObjectSize.h"
#include "scripting/ObjectView.h"
#include "scripting/RegistryItem.h"
#include "terrain/MapGeometry.h"
#include "terrain/SlopeMap.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace moxel {

class Bitmap16;
class RecordWriter;

namespace MissionObjectKind {
enum Value : std::int32_t { Entity = 0, Prop = 1, Position = 2, DropZone = 3 };
}

// Rotations are shown in degrees and kept in radians, in single precision with these
// constants, so that values written and read back stay bit for bit the same.
inline constexpr float kPi = 3.14159f;
inline constexpr float kOneOver180 = 0.0055555557f;
inline constexpr float DegreesToRadians(float degrees) {
    return degrees * kPi * kOneOver180;
}
inline constexpr float RadiansToDegrees(float radians) {
    return radians * 180.0f / kPi;
}

class MissionObject;

// An object's map point, world point (its height may differ from the ground's) and rotation in
// radians. The two points are kept apart because each follows from the other only up to
// rounding.
struct ObjectPlacement {
    MapPoint map;
    GroundPoint world;
    float rotation = 0;
    bool operator==(const ObjectPlacement& other) const {
        return map.u == other.map.u && map.v == other.map.v && world.x == other.world.x &&
               world.y == other.world.y && world.z == other.world.z && rotation == other.rotation;
    }
};

// The state of one pick over several objects: the object missed by the least distance below
// 0.001 (6.4 m), taken when no object's circle contains the point.
struct ObjectPick {
    MissionObject* nearCandidate = nullptr;
    float nearDistance = 10000;
};

class MissionObject : public RegistryItem, public SlopeModifierObject {
public:
    ~MissionObject() override;
    MissionObject(const MissionObject&) = delete;
    MissionObject& operator=(const MissionObject&) = delete;

    // Draws the marker disc, and well inside the view the rotation line and the labels.
    // `rotationFlag` is the owner's choice whether the rotation line may be drawn.
    virtual void Draw(bool dimmed, const ObjectView& view, bool rotationFlag) const = 0;
    // Appends the object's lines.
    virtual void Write(RecordWriter& out) const = 0;
    // Reads the object's lines (the owner has read its own); false when the object cannot
    // be made from them (its message was shown).
    virtual bool Read(std::FILE* file) = 0;
    // In map fractions.
    virtual float PickRadius() const = 0;

    const std::string& GetName() const override { return name; }
    void SetName(const std::string& text) { name = text; }
    std::int32_t GetKind() const { return kind; }

    // World position; the map position follows, y is kept as given.
    void SetWorldPosition(float x, float y, float z);
    // Map position; the world position follows with the terrain height there.
    void SetMapPosition(float u, float v);
    MapPoint GetMapPosition() const { return mapPosition; }
    GroundPoint GetWorldPosition() const { return worldPosition; }

    void SetRotationDegrees(float degrees) { rotation = DegreesToRadians(degrees); }
    float GetRotationDegrees() const { return RadiansToDegrees(rotation); }
    float GetRotation() const { return rotation; }
    void SetRotation(float radians) { rotation = radians; }

    // Where the object stands, as it keeps it, to be put back exactly (the edit history).
    ObjectPlacement GetPlacement() const { return {mapPosition, worldPosition, rotation}; }
    void SetPlacement(const ObjectPlacement& placement);

    // True when `point` lies inside the pick radius; otherwise the object may become the
    // pick's near candidate.
    bool HitTest(MapPoint point, ObjectPick& pick);

    // Moves the object so that the south-west corner of `footprint` (already turned by the
    // rotation) lies on the 6.25 m grid of the slope map; y is kept.
    void SnapToSlopeGrid(const Size3& footprint);
    // Snaps with the type's footprint turned by the rotation when the object is an entity or
    // a prop whose type shapes the slope map; other objects stay where they are.
    void SnapIfSlopeModifier();

    // What the slope map reads of its entries.
    MapPoint SlopeModifierPosition() const override { return mapPosition; }
    float SlopeModifierRotation() const override { return rotation; }

    // Objects alive now, and the disc image all of them are drawn from (made with the first
    // object, released with the last; none while no object lives).
    static int LiveObjectCount();
    static const Bitmap16* DiscImage();

protected:
    explicit MissionObject(std::int32_t objectKind);
    // Everything but the name (and the slope map entry, which the class makes anew).
    MissionObject(const MissionObject& other, const std::string& newName);

    // The drawing steps every class shares.
    void DrawMarker(bool dimmed, const ObjectView& view, bool rotationFlag, std::uint16_t colour,
                    const std::string& typeLabel, const std::string& nameLabel) const;
    // The lines that end every object: position, rotation (all kinds but Position) and an
    // empty line.
    void WritePositionBlock(RecordWriter& out, bool withRotation) const;
    void ReadPositionBlock(std::FILE* file, bool withRotation);

    // Footprint bookkeeping: enter the current slope map (when there is one) or leave the
    // one entered.
    void JoinSlopeMap();
    void LeaveSlopeMap();

private:
    std::string name;
    std::int32_t kind;
    MapPoint mapPosition;
    GroundPoint worldPosition;
    float rotation = 0;
    SlopeMap* slopeMapJoined = nullptr;
};

} // namespace moxel
