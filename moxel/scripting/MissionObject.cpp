/*
 * Keeps an object's place, draws its marker, tests picks against it and enters it in the current
 * slope map. Positions come in as world metres or map fractions, and the setter derives the other
 * form at once, so callers need not keep the two in step. Terrain and slope map are fetched from
 * the object world at the moment of use. The objects share one disc image, whose life follows a
 * count of live objects that both constructors raise and the destructor lowers.
 */
#include "scripting/MissionObject.h"

#include "imaging/Bitmap16.h"
#include "imaging/Display.h"
#include "refdata/EntityType.h"
#include "refdata/PropType.h"
#include "scripting/ObjectWorld.h"
#include "scripting/RecordIO.h"
#include "terrain/TerrainLayers.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace moxel {
namespace {

constexpr std::int32_t kDiscSide = 128;
// Labels of one object are drawn one under the other.
constexpr std::int32_t kLabelLineHeight = 10;
// Two labels and their shadow reach no further below the object's centre than this.
constexpr std::int32_t kLabelReach = 2 * kLabelLineHeight + 32;
// Near candidates are taken only this close (map fractions, 6.4 m).
constexpr float kNearPickDistance = 0.001f;

int gLiveObjects = 0;
std::unique_ptr<Bitmap16> gDisc;

// A white filled ellipse from (0, 0) to (127, 127) on the colour key.
std::unique_ptr<Bitmap16> MakeDisc() {
    std::unique_ptr<Bitmap16> disc = Display::CreateBitmap(kDiscSide, kDiscSide);
    if (!disc)
        return nullptr;
    const std::uint16_t white = Display::Pack(255, 255, 255);
    const float radius = kDiscSide / 2.0f;
    for (std::int32_t y = 0; y < kDiscSide; ++y) {
        for (std::int32_t x = 0; x < kDiscSide; ++x) {
            // Measured at the pixel's centre in units of the radius. For x = 0, y = 63 this gives
            // about -0.992 and -0.008, inside the circle and white; the corner (0, 0) gives a sum
            // near 1.97 and keeps the colour key.
            const float dx = (float(x) + 0.5f - radius) / radius;
            const float dy = (float(y) + 0.5f - radius) / radius;
            disc->SetPixel(x, y, dx * dx + dy * dy <= 1.0f ? white : disc->colourKey);
        }
    }
    return disc;
}

} // namespace

MissionObject::MissionObject(std::int32_t objectKind) : kind(objectKind) {
    // The old count is tested, so just the first object makes the disc. If that fails, the disc
    // stays null and markers are drawn without it.
    if (gLiveObjects++ == 0)
        gDisc = MakeDisc();
}

MissionObject::MissionObject(const MissionObject& other, const std::string& newName)
    : RegistryItem(), SlopeModifierObject(), name(newName), kind(other.kind),
      mapPosition(other.mapPosition), worldPosition(other.worldPosition), rotation(other.rotation) {
    if (gLiveObjects++ == 0)
        gDisc = MakeDisc();
}

MissionObject::~MissionObject() {
    // The slope map was handed this object's address, so the entry has to go before the object
    // does.
    LeaveSlopeMap();
    if (--gLiveObjects == 0)
        gDisc.reset();
}

int MissionObject::LiveObjectCount() {
    return gLiveObjects;
}

const Bitmap16* MissionObject::DiscImage() {
    return gDisc.get();
}

void MissionObject::SetWorldPosition(float x, float y, float z) {
    worldPosition = GroundPoint{x, y, z};
    mapPosition = WorldToMap(x, z);
}

void MissionObject::SetMapPosition(float u, float v) {
    mapPosition = MapPoint{u, v};
    if (const TerrainLayers* terrain = ObjectTerrain()) {
        worldPosition = terrain->MapToGround(u, v);
    } else {
        // Without terrain the height is 0, while x and z still follow from the map point.
        const WorldPoint world = MapToWorld(u, v);
        worldPosition = GroundPoint{world.x, 0, world.z};
    }
}

void MissionObject::SetPlacement(const ObjectPlacement& placement) {
    mapPosition = placement.map;
    worldPosition = placement.world;
    rotation = placement.rotation;
}

// The caller passes the same `pick` for a whole series of objects, so the nearest miss survives
// from one call to the next. After misses at 0.0008 and 0.0005 the second is the candidate; at
// equal distances the earlier one stays.
bool MissionObject::HitTest(MapPoint point, ObjectPick& pick) {
    const float du = mapPosition.u - point.u;
    const float dv = mapPosition.v - point.v;
    const float d = std::sqrt(du * du + dv * dv);
    if (d < PickRadius())
        return true;
    if (d < kNearPickDistance && d < pick.nearDistance) {
        pick.nearCandidate = this;
        pick.nearDistance = d;
    }
    return false;
}

void MissionObject::SnapToSlopeGrid(const Size3& footprint) {
    const float halfX = footprint.x / 2;
    const float halfZ = footprint.z / 2;
    // Half the footprint is taken off to get the corner, the corner is cut to whole cells, and the
    // half is added back. With a 10 m footprint and x = 20 the corner 15 is 2.4 cells of 6.25 m,
    // cut to 2, so x becomes 17.5. Cutting goes towards zero, on the negative side too.
    const float x = halfX + kSlopeCellSize * std::trunc((worldPosition.x - halfX) / kSlopeCellSize);
    const float z = halfZ + kSlopeCellSize * std::trunc((worldPosition.z - halfZ) / kSlopeCellSize);
    SetWorldPosition(x, worldPosition.y, z);
}

void MissionObject::SnapIfSlopeModifier() {
    // An object with an entity type is not asked for a prop type, even when its entity type leaves
    // the slope map alone.
    if (const EntityType* type = SlopeModifierEntityType()) {
        if (type->slopeModifier != 0)
            SnapToSlopeGrid(type->Footprint(GetRotationDegrees()));
    } else if (const PropType* type = SlopeModifierPropType()) {
        if (type->slopeModifier != 0)
            SnapToSlopeGrid(type->Footprint(GetRotationDegrees()));
    }
}

void MissionObject::DrawMarker(bool dimmed, const ObjectView& view, bool rotationFlag,
                               std::uint16_t colour, const std::string& typeLabel,
                               const std::string& nameLabel) const {
    if (!view.target)
        return;
    const std::uint16_t fill = dimmed ? DimmedColour() : colour;
    const FloatPoint s = view.ToScreen(mapPosition);
    const float scale = view.scale;
    // Cut to whole pixels, so a radius below one pixel gives 0 and no disc is stamped.
    const std::int32_t r = PixelOf(scale * PickRadius());
    const std::int32_t cx = PixelOf(s.x);
    const std::int32_t cy = PixelOf(s.y);
    // The rows the disc, the rotation line (4 r long) and the labels may cover.
    if (view.MissesRows(std::int64_t(cy) - 4 * std::int64_t(std::max(r, 0)) - 1,
                        std::int64_t(cy) + 4 * std::int64_t(std::max(r, 0)) + kLabelReach))
        return;
    if (gDisc && r > 0)
        view.Stamp(*gDisc, cx - r, cy - r, 2 * r, 2 * r, fill);
    // The test below is written as a negation so that an undefined position, which fails its
    // comparisons, also returns here.
    const float fr = float(r);
    // Labels and the rotation line only for objects well inside the map and the view.
    if (!(fr <= s.x && s.x < scale - fr && fr <= s.y && s.y < scale - fr && s.x < view.width &&
          s.y < view.height))
        return;
    if (view.showObjectRotations && rotationFlag) {
        // Turned back a quarter so that rotation 0 points up the screen: the angle is then -90
        // degrees and the end lies 4 radii above the centre. Screen y grows downwards, so larger
        // rotations turn clockwise.
        const float angle = rotation - 1.570795f;
        const FloatPoint end{s.x + 4 * fr * std::cos(angle), s.y + 4 * fr * std::sin(angle)};
        view.DrawLine(FloatPoint{float(cx), float(cy)}, end,
                      dimmed ? DimmedColour() : ScriptColour(255, 255, 255));
    }
    // Moves down only after a type label was drawn; without one the name takes the first row.
    std::int32_t textY = cy;
    if (view.showObjectTypes && !typeLabel.empty()) {
        view.DrawText(cx, textY, typeLabel, dimmed);
        textY += kLabelLineHeight;
    }
    if (view.showObjectNames && !nameLabel.empty())
        view.DrawText(cx, textY, nameLabel, dimmed);
}

void MissionObject::WritePositionBlock(RecordWriter& out, bool withRotation) const {
    out.Comment("position (x,y,z)");
    out.Float(worldPosition.x);
    out.Float(worldPosition.y);
    out.Float(worldPosition.z);
    if (withRotation) {
        out.Comment("rotation");
        out.Float(rotation);
    }
    out.EmptyLine();
}

void MissionObject::ReadPositionBlock(std::FILE* file, bool withRotation) {
    // Three separate statements, because the order in which function arguments are evaluated is
    // not fixed and the lines must be read as x, y, z.
    const float x = Record::ReadFloat(file);
    const float y = Record::ReadFloat(file);
    const float z = Record::ReadFloat(file);
    SetWorldPosition(x, y, z);
    if (withRotation)
        rotation = Record::ReadFloat(file);
}

void MissionObject::JoinSlopeMap() {
    // Leaving first keeps the object from being entered twice.
    LeaveSlopeMap();
    SlopeMap* map = ObjectSlopeMap();
    if (map && map->AddSlopeModifier(this))
        slopeMapJoined = map;
}

void MissionObject::LeaveSlopeMap() {
    // A slope map that is no longer the current one went with its map document.
    if (slopeMapJoined && slopeMapJoined == ObjectSlopeMap())
        slopeMapJoined->RemoveSlopeModifier(this);
    slopeMapJoined = nullptr;
}

} // namespace moxel
