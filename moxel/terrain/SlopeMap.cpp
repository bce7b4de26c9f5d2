#include "terrain/SlopeMap.h"

#include "datafiles/OutputFile.h"
#include "imaging/Display.h"
#include "refdata/EntityType.h"
#include "refdata/PropType.h"

#include <algorithm>
#include <new>

namespace moxel {

namespace {

// Truncation toward zero that stays defined for any float: positions and sizes come from
// files, so NaN becomes 0 and magnitudes are bounded far beyond any map.
std::int64_t Trunc(float value) {
    constexpr float limit = float(std::int64_t(1) << 40);
    if (!(value == value))
        return 0;
    return std::int64_t(std::clamp(value, -limit, limit));
}

std::int32_t TruncTo32(float value) {
    constexpr std::int64_t limit = std::int64_t(1) << 30;
    return std::int32_t(std::clamp(Trunc(value), -limit, limit));
}

struct CellRange {
    std::int64_t x0, y0, x1, y1; // [x0, x1) x [y0, y1)
};

// Cuts a range to the map; an inverted range becomes empty.
CellRange ClipToMap(CellRange r, std::int32_t width, std::int32_t height) {
    r.x0 = std::clamp<std::int64_t>(r.x0, 0, width);
    r.x1 = std::clamp<std::int64_t>(r.x1, r.x0, width);
    r.y0 = std::clamp<std::int64_t>(r.y0, 0, height);
    r.y1 = std::clamp<std::int64_t>(r.y1, r.y0, height);
    return r;
}

} // namespace

std::uint8_t SlopeClassFor(float heightDifference) {
    if (heightDifference >= 10.0f)
        return SlopeImpassable;
    if (heightDifference >= 6.0f)
        return SlopeSteep;
    if (heightDifference >= 4.0f)
        return SlopeGentle;
    return SlopeFlat;
}

std::vector<std::uint8_t> PackSlopeCells(const std::uint8_t* cells, std::size_t count) {
    std::vector<std::uint8_t> packed((count + 3) / 4, 0);
    for (std::size_t i = 0; i < count; ++i)
        packed[i / 4] |= std::uint8_t((cells[i] & 3) << (6 - 2 * (i % 4)));
    return packed;
}

std::optional<SlopeFootprint> FootprintOf(const SlopeModifier& modifier, std::int32_t width,
                                          std::int32_t height) {
    if (!modifier.object)
        return std::nullopt;
    const float degrees = modifier.object->SlopeModifierRotation() * 180.0f / 3.14159f;
    const bool turned =
        (degrees >= 45.0f && degrees < 135.0f) || (degrees >= 225.0f && degrees < 315.0f);
    SlopeFootprint f;
    f.width = turned ? modifier.sizeV : modifier.sizeU;
    f.depth = turned ? modifier.sizeU : modifier.sizeV;
    const MapPoint at = modifier.object->SlopeModifierPosition();
    const float cornerU = at.u - 0.5f * f.width;
    const float cornerV = at.v - 0.5f * f.depth;
    f.column = TruncTo32(cornerU * float(width));
    f.row = TruncTo32(cornerV * float(height));
    f.columns = TruncTo32(f.width * float(width));
    f.rows = TruncTo32(f.depth * float(height));
    return f;
}

std::unique_ptr<SlopeMap> CreateSlopeMap(std::int32_t width, std::int32_t height) {
    constexpr std::int32_t largest = 8192;
    if (width <= 0 || height <= 0 || width % 4 || height % 4 || width > largest || height > largest)
        return nullptr;
    std::unique_ptr<SlopeMap> map(new (std::nothrow) SlopeMap);
    if (!map)
        return nullptr;
    map->width = width;
    map->height = height;
    try {
        map->cells.assign(std::size_t(width) * std::size_t(height), SlopeFlat);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    map->surface = Display::CreateBitmap(width, height);
    if (!map->surface)
        return nullptr;
    map->colours = {Display::Pack(0, 127, 5), Display::Pack(111, 174, 2),
                    Display::Pack(231, 142, 0), Display::Pack(235, 49, 0)};
    map->Repaint();
    return map;
}

std::uint8_t SlopeMap::Cell(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return cells[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

std::uint16_t SlopeMap::ClassColour(std::uint8_t slopeClass) const {
    return colours[std::min<std::size_t>(slopeClass, SlopeClassCount - 1)];
}

void SlopeMap::Repaint() {
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint16_t* row = surface->Row(y);
        const std::uint8_t* classes = &cells[std::size_t(y) * std::size_t(width)];
        for (std::int32_t x = 0; x < width; ++x)
            row[x] = colours[classes[x] & 3];
    }
}

bool SlopeMap::ComputeSlopeMap(const Image& heightImage, MapPoint originUV, float aspectU) {
    // Rows grow southward, so the origin's row is the playfield's south edge.
    const std::int64_t x0 = Trunc(float(width) * originUV.u);
    const std::int64_t y1 = Trunc(float(height) * originUV.v);
    const CellRange range =
        ClipToMap({x0, y1 - Trunc(float(height) * aspectU), x0 + Trunc(float(width) * aspectU), y1},
                  width, height);
    const std::size_t columns = std::size_t(range.x1 - range.x0);
    const std::size_t rows = std::size_t(range.y1 - range.y0);
    std::unique_ptr<float[]> samples(
        new (std::nothrow) float[std::max<std::size_t>(1, columns * rows)]);
    if (!samples)
        return false;

    std::fill(cells.begin(), cells.end(), SlopeImpassable);
    // Each height is interpolated once. The sample of row y lies two rows (12.5 m) north of
    // the cell's own edge; the first two rows sample the north edge.
    const float cell = MapSize / float(width);
    for (std::size_t j = 0; j < rows; ++j) {
        const float r = cell * float(range.y0 + std::int64_t(j) - 2);
        for (std::size_t i = 0; i < columns; ++i)
            samples[j * columns + i] = HeightAt(heightImage, cell * float(range.x0 + i), r);
    }
    for (std::size_t j = 0; j < rows; ++j) {
        for (std::size_t i = 0; i < columns; ++i) {
            const float h = samples[j * columns + i];
            // Neighbours beyond the range count as the cell's own sample.
            const float east = i + 1 < columns ? samples[j * columns + i + 1] : h;
            const float south = j + 1 < rows ? samples[(j + 1) * columns + i] : h;
            const float southEast =
                i + 1 < columns && j + 1 < rows ? samples[(j + 1) * columns + i + 1] : h;
            const float d =
                std::max({h, east, south, southEast}) - std::min({h, east, south, southEast});
            cells[std::size_t(range.y0 + std::int64_t(j)) * std::size_t(width) +
                  std::size_t(range.x0) + i] = SlopeClassFor(d);
        }
    }
    Repaint();
    return true;
}

bool SlopeMap::AddSlopeModifier(const SlopeModifierObject* object) {
    SlopeModifier entry;
    const Size3* size = nullptr;
    std::uint8_t value = 0;
    if (object) {
        if (const EntityType* type = object->SlopeModifierEntityType()) {
            size = &type->size;
            value = type->slopeModifier;
        } else if (const PropType* prop = object->SlopeModifierPropType()) {
            size = &prop->size;
            value = prop->slopeModifier;
        }
    }
    if (size) {
        entry.object = object;
        entry.sizeU = size->x / MapSize;
        entry.sizeV = size->z / MapSize;
        entry.slopeClass = std::min<std::uint8_t>(value, SlopeImpassable);
    }
    try {
        modifiers.push_back(entry);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void SlopeMap::RemoveSlopeModifier(const SlopeModifierObject* object) {
    const auto it = std::find_if(modifiers.begin(), modifiers.end(),
                                 [object](const SlopeModifier& m) { return m.object == object; });
    if (it != modifiers.end())
        modifiers.erase(it);
}

std::vector<std::uint8_t> SlopeMap::StampedCells() const {
    std::vector<std::uint8_t> stamped = cells;
    for (const SlopeModifier& m : modifiers) {
        const std::optional<SlopeFootprint> f = FootprintOf(m, width, height);
        if (!f)
            continue;
        const CellRange r = ClipToMap({f->column, f->row, std::int64_t(f->column) + f->columns,
                                       std::int64_t(f->row) + f->rows},
                                      width, height);
        for (std::int64_t y = r.y0; y < r.y1; ++y)
            std::fill_n(stamped.begin() + y * width + r.x0, r.x1 - r.x0, m.slopeClass);
    }
    return stamped;
}

bool SlopeMap::WriteSlopeFile(const std::string& path) const {
    if (path.empty())
        return false;
    std::vector<std::uint8_t> packed;
    try {
        const std::vector<std::uint8_t> stamped = StampedCells();
        packed = PackSlopeCells(stamped.data(), stamped.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return WriteWholeFile(path, packed.data(), packed.size(), OutputFile::Mode::Binary);
}

void SlopeMap::DrawSlopeLayer(Bitmap16& target, MapPoint scroll, float scale,
                              const ClipRect& clip) const {
    const std::int32_t side = TruncTo32(scale);
    if (side <= 0)
        return;
    surface->StretchBlit(target, TruncTo32(-scale * scroll.u), TruncTo32(-scale * scroll.v), side,
                         side, &clip, 0.0f, 0.0f, 1.0f, 1.0f);
    for (const SlopeModifier& m : modifiers) {
        const std::optional<SlopeFootprint> f = FootprintOf(m, width, height);
        if (!f)
            continue;
        const std::int32_t w = TruncTo32(scale * f->width);
        const std::int32_t h = TruncTo32(scale * f->depth);
        // A zero size would mean "the whole target" to Fill.
        if (w <= 0 || h <= 0)
            continue;
        const std::int32_t left = TruncTo32(scale * (float(f->column) / float(width) - scroll.u));
        const std::int32_t top = TruncTo32(scale * (float(f->row) / float(height) - scroll.v));
        target.Fill(ClassColour(m.slopeClass), left, top, w, h, &clip);
    }
}

} // namespace moxel
