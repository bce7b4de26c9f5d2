#include "terrain/SlopeMap.h"

#include "datafiles/OutputFile.h"
#include "imaging/Display.h"
#include "refdata/EntityType.h"
#include "refdata/PropType.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace moxel {

// The cells are handled four bytes at a time, the first in the lowest byte.
static_assert(std::endian::native == std::endian::little);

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
        return kSlopeImpassable;
    if (heightDifference >= 6.0f)
        return kSlopeSteep;
    if (heightDifference >= 4.0f)
        return kSlopeGentle;
    return kSlopeFlat;
}

std::vector<std::uint8_t> PackSlopeCells(const std::uint8_t* cells, std::size_t count) {
    std::vector<std::uint8_t> packed((count + 3) / 4, 0);
    // Four cells a byte: their low two bits, masked in place, are disjoint fields that the
    // multiplication moves into the top byte without carries, the first cell highest.
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint32_t four;
        std::memcpy(&four, cells + i, 4);
        packed[i / 4] = std::uint8_t(((four & 0x03030303u) * 0x40100401u) >> 24);
    }
    for (; i < count; ++i)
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
        map->cells.assign(std::size_t(width) * std::size_t(height), kSlopeFlat);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Painted whole before anything reads it.
    map->surface = Display::CreateBitmapForOverwrite(width, height);
    if (!map->surface)
        return nullptr;
    map->colours = {Display::Pack(0, 127, 5), Display::Pack(111, 174, 2),
                    Display::Pack(231, 142, 0), Display::Pack(235, 49, 0)};
    map->surfaceBehind = true;
    return map;
}

std::uint8_t SlopeMap::Cell(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    Refresh();
    return cells[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

std::uint16_t SlopeMap::ClassColour(std::uint8_t slopeClass) const {
    return colours[std::min<std::size_t>(slopeClass, kSlopeClassCount - 1)];
}

void SlopeMap::Repaint() const {
    // Four cells at a time: their classes (0-3) packed into one byte index a table of the
    // four pixels. Masking each cell byte to its low two bits leaves disjoint bit fields, so
    // the multiplication gathers the four classes into the top byte without carries.
    std::array<std::uint64_t, 256> quads;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        std::uint64_t quad = 0;
        for (int k = 0; k < 4; ++k)
            quad |= std::uint64_t(colours[(i >> (2 * k)) & 3]) << (16 * k);
        quads[i] = quad;
    }
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint16_t* row = surface->Row(y);
        const std::uint8_t* classes = &cells[std::size_t(y) * std::size_t(width)];
        std::int32_t x = 0;
        for (; x + 4 <= width; x += 4) {
            std::uint32_t four;
            std::memcpy(&four, classes + x, 4);
            const std::uint32_t index = ((four & 0x03030303u) * 0x01041040u) >> 24;
            const std::uint64_t quad = quads[index];
            std::memcpy(row + x, &quad, 8);
        }
        for (; x < width; ++x)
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
    std::unique_ptr<Pending> work(new (std::nothrow) Pending);
    if (!work)
        return false;
    // An image HeightAt does not sample gives every height 0: no copy.
    if (IsHeightImage(heightImage)) {
        work->heights = Image::CreateForOverwrite(kHeightMapSide, kHeightMapSide, 1);
        if (!work->heights)
            return false;
        std::memcpy(work->heights->pixels.get(), heightImage.pixels.get(), heightImage.ByteCount());
    }
    try {
        work->columnAxes.resize(columns);
        work->rowAxes.resize(rows);
        work->samples.resize(2 * columns);
        work->sums.resize(2 * columns);
    } catch (const std::bad_alloc&) {
        return false;
    }
    work->x0 = range.x0;
    work->y0 = range.y0;
    work->x1 = range.x1;
    work->y1 = range.y1;
    // The sample of cell (x, y) is the height at (x, y - 2) cells of 6.25 m: the sample of
    // row y lies two rows (12.5 m) north of the cell's own edge; the first two rows sample the
    // north edge.
    const float cell = kMapSize / float(width);
    for (std::size_t i = 0; i < columns; ++i)
        work->columnAxes[i] = HeightAxisAt(cell * float(range.x0 + std::int64_t(i)));
    for (std::size_t j = 0; j < rows; ++j)
        work->rowAxes[j] = HeightAxisAt(cell * float(range.y0 + std::int64_t(j) - 2));
    pending = std::move(work);
    surfaceBehind = true;
    return true;
}

namespace {

// Each cell's class from its sample and those of its east, south and south-east neighbours;
// a neighbour outside the range counts as the cell's own sample. `row` and `below` are the
// samples of the cell's row and the next (null for the last row).
template <typename Sample, typename Classify>
void ClassifyRow(const Sample* row, const Sample* below, std::size_t columns, std::uint8_t* out,
                 Classify classify) {
    for (std::size_t i = 0; i < columns; ++i) {
        const Sample h = row[i];
        const bool hasEast = i + 1 < columns;
        const Sample east = hasEast ? row[i + 1] : h;
        const Sample south = below ? below[i] : h;
        const Sample southEast = hasEast && below ? below[i + 1] : h;
        out[i] =
            classify(std::max({h, east, south, southEast}) - std::min({h, east, south, southEast}));
    }
}

// Twice the class thresholds, for samples held as twice the height.
std::uint8_t SlopeClassForDoubled(int difference) {
    if (difference >= 20)
        return kSlopeImpassable;
    if (difference >= 12)
        return kSlopeSteep;
    if (difference >= 8)
        return kSlopeGentle;
    return kSlopeFlat;
}

bool IsWholeOrHalf(float fraction) {
    return fraction == 0.0f || fraction == 0.5f;
}

} // namespace

void SlopeMap::Refresh() const {
    if (pending) {
        Pending& p = *pending;
        std::fill(cells.begin(), cells.end(), kSlopeImpassable);
        const std::size_t columns = p.columnAxes.size();
        const std::size_t rows = p.rowAxes.size();
        const auto cellsOfRow = [&](std::size_t j) {
            return &cells[std::size_t(p.y0 + std::int64_t(j)) * std::size_t(width) +
                          std::size_t(p.x0)];
        };
        const auto wholeOrHalf = [](const HeightAxis& a) { return IsWholeOrHalf(a.fraction); };
        if (columns == 0 || rows == 0) {
            // The playfield lies outside the map: nothing to classify.
        } else if (!p.heights) {
            // Every height is 0, so is every difference.
            for (std::size_t j = 0; j < rows; ++j)
                std::fill_n(cellsOfRow(j), columns, SlopeClassFor(0.0f));
        } else if (std::all_of(p.columnAxes.begin(), p.columnAxes.end(), wholeOrHalf) &&
                   std::all_of(p.rowAxes.begin(), p.rowAxes.end(), wholeOrHalf)) {
            // Every sample lies a whole or half cell along both axes: on a corner, an edge's
            // middle or the diagonal's middle of its height cell, where the interpolation is
            // exactly the mean of two corner heights (h00 + h11 on the diagonal, h00 + h10 or
            // h00 + h01 on an edge, 2 h00 on the corner; both triangles agree there). Such
            // samples are kept as those sums of two bytes, twice the height, with no rounding
            // anywhere, and the thresholds doubled.
            const Image& heights = *p.heights;
            const auto sumsOfRow = [&](std::size_t j, std::uint16_t* out) {
                const HeightAxis& r = p.rowAxes[j];
                const std::uint8_t* near = heights.PixelAt(0, r.cell);
                const std::uint8_t* second = heights.PixelAt(0, r.fraction != 0 ? r.next : r.cell);
                for (std::size_t i = 0; i < columns; ++i) {
                    const HeightAxis& c = p.columnAxes[i];
                    out[i] =
                        std::uint16_t(near[c.cell] + second[c.fraction != 0 ? c.next : c.cell]);
                }
            };
            std::uint16_t* current = p.sums.data();
            std::uint16_t* next = current + columns;
            sumsOfRow(0, current);
            for (std::size_t j = 0; j < rows; ++j) {
                const bool last = j + 1 == rows;
                if (!last)
                    sumsOfRow(j + 1, next);
                ClassifyRow(current, last ? nullptr : next, columns, cellsOfRow(j),
                            SlopeClassForDoubled);
                std::swap(current, next);
            }
        } else {
            // Anywhere else: each sample interpolated as HeightAt does.
            const Image& heights = *p.heights;
            const auto samplesOfRow = [&](std::size_t j, float* out) {
                for (std::size_t i = 0; i < columns; ++i)
                    out[i] = HeightBetween(heights, p.columnAxes[i], p.rowAxes[j]);
            };
            float* current = p.samples.data();
            float* next = current + columns;
            samplesOfRow(0, current);
            for (std::size_t j = 0; j < rows; ++j) {
                const bool last = j + 1 == rows;
                if (!last)
                    samplesOfRow(j + 1, next);
                ClassifyRow(current, last ? nullptr : next, columns, cellsOfRow(j), SlopeClassFor);
                std::swap(current, next);
            }
        }
        pending.reset();
    }
    if (surfaceBehind) {
        Repaint();
        surfaceBehind = false;
    }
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
        entry.sizeU = size->x / kMapSize;
        entry.sizeV = size->z / kMapSize;
        entry.slopeClass = std::min<std::uint8_t>(value, kSlopeImpassable);
    }
    try {
        modifiers.PushBack(entry);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void SlopeMap::RemoveSlopeModifier(const SlopeModifierObject* object) {
    modifiers.RemoveFirst(object);
}

std::vector<std::uint8_t> SlopeMap::StampedCells() const {
    Refresh();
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
    Refresh();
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
