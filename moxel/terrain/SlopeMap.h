#pragma once
// The slope map tells the game where units can move: 1024 x 1024 cells of 6.25 m, each of
// one slope class from flat to impassable. It is computed from the height map over the
// playfield; buildings and props with a slope modifier stamp their footprints over it when
// the .slp file is written and when the layer is drawn. The editor never reads a .slp back.
//
// The .slp file: 1024 rows of 256 bytes, north row first, four cells of a row to a byte,
// the westmost in the top two bits; no header.

#include "datafiles/KeyedList.h"
#include "imaging/Bitmap16.h"
#include "imaging/ClipRect.h"
#include "imaging/Image.h"
#include "terrain/MapGeometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace moxel {

struct EntityType;
struct PropType;

constexpr std::uint8_t kSlopeFlat = 0;
constexpr std::uint8_t kSlopeGentle = 1;
constexpr std::uint8_t kSlopeSteep = 2;
// Also every cell outside the playfield.
constexpr std::uint8_t kSlopeImpassable = 3;
constexpr int kSlopeClassCount = 4;
// Bytes of the .slp file of the 1024 x 1024 map.
constexpr std::int32_t kSlopeFileSize = kSlopeMapSide * kSlopeMapSide / 4;

// The class of a cell whose four samples span `heightDifference` metres.
std::uint8_t SlopeClassFor(float heightDifference);

// Packs cells of classes 0-3 four to a byte, the first of each group in bits 7-6. A count
// that is not a multiple of four leaves the last byte's low bits 0.
std::vector<std::uint8_t> PackSlopeCells(const std::uint8_t* cells, std::size_t count);

// What a mission object offers the slope map. The objects that stamp footprints implement
// it; the slope map reads position and rotation whenever it needs the footprint, so a
// modifier follows its object at once.
class SlopeModifierObject {
public:
    virtual ~SlopeModifierObject() = default;
    // Map coordinates of the object's centre.
    virtual MapPoint SlopeModifierPosition() const = 0;
    // The stored rotation, in radians.
    virtual float SlopeModifierRotation() const = 0;
    // The type whose footprint and slope modifier the entry takes: an entity object answers
    // its entity type, a prop object its prop type; other kinds answer neither.
    virtual const EntityType* SlopeModifierEntityType() const { return nullptr; }
    virtual const PropType* SlopeModifierPropType() const { return nullptr; }
};

struct SlopeModifier {
    // Not owned; null for an object of a kind without a footprint (such an entry stamps
    // nothing).
    const SlopeModifierObject* object = nullptr;
    // The footprint at rotation 0 in map units: the type's X and Z extents / 6400.
    float sizeU = 0;
    float sizeV = 0;
    // The type's slope modifier; values above 3 are kept as 3, the class the two bits of
    // the file and the four colours can hold.
    std::uint8_t slopeClass = 0;
};

// A footprint in slope cells. columns and rows may reach past the map; writing and drawing
// clip them.
struct SlopeFootprint {
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    // The turned size in map units.
    float width = 0;
    float depth = 0;
};

// The footprint of `modifier` on a map of width x height cells, from its object's current
// position and rotation: a rotation in [45, 135) or [225, 315) degrees swaps width and depth
// (rotations outside 0-360 are taken as they stand). None for an entry without an object.
std::optional<SlopeFootprint> FootprintOf(const SlopeModifier& modifier,
                                          std::int32_t width = kSlopeMapSide,
                                          std::int32_t height = kSlopeMapSide);

class SlopeMap {
public:
    SlopeMap(const SlopeMap&) = delete;
    SlopeMap& operator=(const SlopeMap&) = delete;

    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }
    // Class of cell (column x, row y), row 0 north; 0 outside the map.
    std::uint8_t Cell(std::int32_t x, std::int32_t y) const;
    // The picture of the computed cells, one pixel a cell in its class colour.
    const Bitmap16& Surface() const {
        Refresh();
        return *surface;
    }
    // The display pixel of a class (0-3).
    std::uint16_t ClassColour(std::uint8_t slopeClass) const;
    const std::vector<SlopeModifier>& Modifiers() const { return modifiers.Items(); }

    // Sets every cell to 3, then classifies the playfield's cells from the height map: the
    // playfield's origin in map coordinates (origin X / 6400, 1 - origin Z / 6400) and its
    // side in map units. A playfield reaching past the map is cut to it. Repaints the
    // surface. False (nothing changed) only when the working buffers cannot be allocated.
    // The map keeps a copy of the heights and classifies when its cells or surface are next
    // read, so a computation that a later one replaces unread costs only that copy (a new
    // map is computed at creation and again when a mission loads into it).
    bool ComputeSlopeMap(const Image& heightImage, MapPoint originUV, float aspectU);

    // Appends an entry for the object (see SlopeModifierObject); false only when memory
    // runs out.
    bool AddSlopeModifier(const SlopeModifierObject* object);
    // Removes the first entry of that object; nothing when there is none.
    void RemoveSlopeModifier(const SlopeModifierObject* object);

    // The cells with every footprint stamped over them in list order (clipped to the map;
    // later entries win).
    std::vector<std::uint8_t> StampedCells() const;

    // Writes the packed stamped cells (kSlopeFileSize bytes for the 1024 x 1024 map),
    // replacing the file only once everything was written. False for an empty path, when
    // the file cannot be written or memory runs out.
    bool WriteSlopeFile(const std::string& path) const;

    // Draws the layer for the map view: `scroll` is the map point at the target's top-left,
    // `scale` the number of target pixels for the whole map side. The surface comes scaled,
    // then every footprint as a rectangle in its class colour.
    void DrawSlopeLayer(Bitmap16& target, MapPoint scroll, float scale, const ClipRect& clip) const;

private:
    friend std::unique_ptr<SlopeMap> CreateSlopeMap(std::int32_t, std::int32_t);
    SlopeMap() = default;
    // Classifies what ComputeSlopeMap left to do and repaints the surface when it is behind.
    void Refresh() const;
    void Repaint() const;

    // The inputs of the last ComputeSlopeMap that no one has read the cells of yet, with
    // every buffer the classification needs, allocated when it was asked for.
    struct Pending {
        std::unique_ptr<Image> heights; // a copy of the height image; null: every height 0
        std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::vector<HeightAxis> columnAxes;
        std::vector<HeightAxis> rowAxes;
        std::vector<float> samples;      // two rows
        std::vector<std::uint16_t> sums; // two rows
    };

    std::int32_t width = 0;
    std::int32_t height = 0;
    mutable std::vector<std::uint8_t> cells;
    mutable std::unique_ptr<Pending> pending;
    mutable bool surfaceBehind = false;
    std::unique_ptr<Bitmap16> surface;
    std::array<std::uint16_t, kSlopeClassCount> colours{};
    struct ObjectOf {
        const SlopeModifierObject* operator()(const SlopeModifier& m) const { return m.object; }
    };
    // In registration order; by object, as the objects leave one by one.
    KeyedList<SlopeModifier, const SlopeModifierObject*, ObjectOf> modifiers;
};

// All cells 0, the surface and the class colours (packed in the current display's format).
// Null when a side is not a positive multiple of 4 up to 8192, or memory runs out.
std::unique_ptr<SlopeMap> CreateSlopeMap(std::int32_t width = kSlopeMapSide,
                                         std::int32_t height = kSlopeMapSide);

} // namespace moxel
