/*
 * Keeps a grid of pointers to the tiles of one texture family and paints it with a square brush. A
 * paint turns map fractions into cell coordinates, then enters a recursive routine that patches in
 * bridging types, fills the interior and picks edge and corner tiles from two tables. Each
 * replaced tile is logged, so a paint that hits the recursion guard can be undone whole. The
 * family set owns the tiles and the cells only point at them, so replacing the set must be
 * followed by a reset; 16-bit codes name tiles in a form that outlives the set.
 */
#include "terrain/TextureMap.h"

#include <algorithm>

namespace moxel {

namespace {

// Which tile a cell of the painted square takes: rows by the cell's position in the square
// (1 top-left ... 5 interior ... 9 bottom-right), columns by the index of its current tile.
// Values 10-18 stand for tile value - 9 of the other type, toward the painted type.
//
// A: the cell's tile belongs to the painted type already (a transition toward its partner).
constexpr std::int8_t kTransitionsOwn[9][9] = {
    {1, 2, 2, 4, 5, 16, 4, 12, 5}, {2, 2, 2, 18, 5, 16, 18, 5, 16},
    {2, 2, 3, 18, 5, 6, 5, 10, 6}, {4, 18, 18, 4, 5, 5, 4, 12, 12},
    {5, 5, 5, 5, 5, 5, 5, 5, 5},   {16, 16, 6, 5, 5, 6, 10, 10, 6},
    {4, 18, 5, 4, 5, 10, 7, 8, 8}, {12, 5, 10, 12, 5, 10, 8, 8, 8},
    {5, 16, 6, 12, 5, 6, 8, 8, 9},
};
// B: the cell's tile belongs to another type.
constexpr std::int8_t kTransitionsOther[9][9] = {
    {5, 12, 12, 16, 1, 15, 16, 17, 18}, {5, 5, 5, 16, 2, 18, 16, 17, 18},
    {10, 10, 5, 13, 3, 18, 16, 17, 18}, {5, 12, 12, 5, 4, 15, 5, 18, 18},
    {5, 5, 5, 5, 5, 5, 5, 5, 5},        {10, 10, 5, 13, 6, 5, 16, 16, 5},
    {10, 11, 12, 10, 7, 15, 5, 18, 18}, {10, 11, 12, 10, 8, 12, 5, 5, 5},
    {10, 11, 12, 13, 9, 12, 16, 16, 5},
};

// Bounds the grid to 4096 * 4096 = 16,777,216 cells.
constexpr std::int32_t kLargestSide = 4096;

// Truncation toward zero, defined for any float (NaN paints nowhere near the map).
std::int64_t Trunc(float value) {
    // Converting a float outside the integer's range is undefined, so the value is clamped first.
    // 2^40 is far beyond the largest side, yet leaves room to add brush offsets without overflow.
    constexpr float limit = float(std::int64_t(1) << 40);
    // NaN is the one value unequal to itself; std::clamp would pass it through to the conversion.
    if (!(value == value))
        return -(std::int64_t(1) << 40);
    return std::int64_t(std::clamp(value, -limit, limit));
}

const TextureTile* PureTileOf(const TextureType* type) {
    return TileOf(type, kPureTileIndex, nullptr);
}

} // namespace

bool TextureMap::SelectTextureFamily(const std::string& name) {
    // Loaded aside, so that a family that fails half-way leaves the cells' tiles alive.
    auto fresh = std::make_unique<TextureFamilySet>();
    std::vector<MessageRecorder::Entry> messages;
    {
        // The tap collects what the loader reports, and its entries are moved out before it goes
        // out of scope.
        MessageTap tap;
        const bool loaded = LoadTextureFamily(*fresh, name);
        messages = std::move(tap.entries);
        if (!loaded)
            return false;
    }
    // Read before the move below, which destroys the old set and leaves the cells and the current
    // tile dangling until the reset.
    const bool hadFamily = familySet != nullptr;
    familySet = std::move(fresh);
    familyLoadMessages = std::move(messages);
    if (hadFamily)
        ResetToNewFamily();
    return true;
}

void TextureMap::ResetToNewFamily() {
    // The old tiles are gone; no cell, kept or not, may refer to them.
    if (width > 0 && height > 0)
        ResetTextureMap(width, height);
    else
        ResetTextureMap(kTextureMapSide, kTextureMapSide);
}

// Needs a loaded family set, which ReadMapFile checks before calling.
void TextureMap::ReuseLoadedFamily() {
    for (const MessageRecorder::Entry& message : familyLoadMessages)
        (message.warning ? ShowWarning : ShowMessage)(message.text, message.caption);
    for (const auto& type : familySet->types) {
        for (const TileBlock& block : type->blocks) {
            for (const auto& tile : block) {
                tile->scaledImage.reset();
                tile->scaledZoom = -1.0f;
            }
        }
    }
    ResetToNewFamily();
}

bool TextureMap::ResetTextureMap(std::int32_t newWidth, std::int32_t newHeight) {
    if (!familySet || newWidth <= 0 || newHeight <= 0 || newWidth > kLargestSide ||
        newHeight > kLargestSide)
        return false;
    width = newWidth;
    height = newHeight;
    // The brush tile is replaced along with the cells, since it too may point into a family set
    // that is gone.
    currentTile = DefaultTile(*familySet);
    currentType = 0;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    cells.assign(count, currentTile);
    changed.assign(count, 1);
    NewGeneration();
    return true;
}

void TextureMap::NewGeneration() {
    // Shared by every texture map, so that a new map's cells never share one with the cells
    // of a map that went before it.
    static std::uint64_t last = 0;
    // The first number handed out is 1, so 0 marks a map whose cells were never filled.
    generation = ++last;
}

void TextureMap::SelectTextureType(int index) {
    if (!familySet)
        return;
    const TextureType* type = FindType(*familySet, index);
    const TextureTile* pure = PureTileOf(type);
    // Type and tile are set together or not at all, so the reported type matches what the brush
    // paints.
    if (!pure)
        return;
    currentType = index;
    currentTile = pure;
}

int TextureMap::GrowBrush() {
    return SetBrushSize(brushSize + 1);
}

int TextureMap::ShrinkBrush() {
    return SetBrushSize(brushSize - 1);
}

int TextureMap::SetBrushSize(int size) {
    // Clamped as an int before narrowing to eight bits: 300 gives 64, where narrowing first would
    // give 44.
    brushSize = std::uint8_t(std::clamp(size, kMinBrushSize, kMaxBrushSize));
    return brushSize;
}

// Packs the type index into the high byte, the block into bits 4-7 and the place into bits 0-3:
// type 3, block 2, place 7 gives 0x0327. The tile is dereferenced, so it must still be alive.
std::uint16_t TextureMap::TileCode(const TextureTile* tile) const {
    if (!tile || !tile->owner || !familySet || tile->index < 1 || tile->index > kTilesPerBlock)
        return kNoTileCode;
    const TextureType* owner = tile->owner;
    // Comparing pointers, not just indexes, rejects a tile whose type has the same index but
    // belongs to another family set.
    if (FindType(*familySet, owner->index) != owner)
        return kNoTileCode;
    for (std::size_t block = 0; block < owner->blocks.size(); ++block)
        if (owner->blocks[block][std::size_t(tile->index - 1)].get() == tile)
            return std::uint16_t(owner->index << 8 | block << 4 | tile->index);
    return kNoTileCode;
}

// Undoes TileCode: 0x0327 gives type 3, block 2, place 7. Each part is checked against the family
// in use, so a code from a different family may give null but does not index out of range.
const TextureTile* TextureMap::TileForCode(std::uint16_t code) const {
    if (code == kNoTileCode || !familySet)
        return nullptr;
    const TextureType* owner = FindType(*familySet, code >> 8);
    const std::size_t block = (code >> 4) & 0xF;
    const int index = code & 0xF;
    if (!owner || block >= owner->blocks.size() || index < 1 || index > kTilesPerBlock)
        return nullptr;
    return owner->blocks[block][std::size_t(index - 1)].get();
}

std::vector<std::uint16_t> TextureMap::CellCodes() const {
    std::vector<std::uint16_t> codes(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        codes[i] = TileCode(cells[i]);
    return codes;
}

bool TextureMap::SetCellCodes(const std::vector<std::uint32_t>& assigned,
                              const std::vector<std::uint16_t>& codes) {
    if (assigned.size() != codes.size())
        return false;
    // All indexes are checked before the first write, so a bad one leaves both cells and flags
    // untouched.
    for (std::uint32_t cell : assigned)
        if (cell >= cells.size())
            return false;
    std::fill(changed.begin(), changed.end(), 0);
    for (std::size_t i = 0; i < assigned.size(); ++i) {
        // A code without a tile in this family empties the cell; for a cell listed twice, the last
        // code wins.
        cells[assigned[i]] = TileForCode(codes[i]);
        changed[assigned[i]] = 1;
    }
    return true;
}

bool TextureMap::RestoreCellCodes(const std::vector<std::uint16_t>& codes) {
    if (codes.size() != cells.size())
        return false;
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = TileForCode(codes[i]);
    std::fill(changed.begin(), changed.end(), 1);
    return true;
}

void TextureMap::PaintAt(float u, float v) {
    // Assign uses these flags to tell whether a cell is already logged, so they must be clear
    // before painting starts.
    std::fill(changed.begin(), changed.end(), 0);
    paintCalls = 0;
    paintRefused = false;
    paintReplaced.clear();
    PaintSquare(float(width) * u, float(height) * v, currentTile, brushSize);
    // The undo waits for the outermost call to return, because frames still unwinding after a
    // refusal go on assigning cells. Those are logged too, and each cell is logged once, so the
    // order of restoring does not matter.
    if (paintRefused) {
        for (const auto& [cell, tile] : paintReplaced) {
            cells[cell] = tile;
            changed[cell] = 0;
        }
    }
    paintReplaced.clear();
}

void TextureMap::Assign(std::int64_t column, std::int64_t row, const TextureTile* tile) {
    const std::size_t cell = At(column, row);
    // The first assignment of a paint keeps the tile before it, in case the paint is refused.
    if (!changed[cell])
        paintReplaced.emplace_back(cell, cells[cell]);
    cells[cell] = tile;
    changed[cell] = 1;
}

void TextureMap::PaintSquare(float x, float y, const TextureTile* pure, int n) {
    PaintSquareAt(Trunc(x), Trunc(y), pure, n);
}

// Paints an n x n square around cell (c, r) in three passes whose order matters: bridges first, as
// their patches spill into the interior; then the interior fill, which covers that spill; then the
// transitions, which read the tiles the first two left. Cells off the map are skipped, so a square
// may overlap the edge.
void TextureMap::PaintSquareAt(std::int64_t c, std::int64_t r, const TextureTile* pure, int n) {
    // Once the paint is refused, nested calls return here, so the outer loops run out quickly.
    if (paintRefused || !pure || !pure->owner)
        return;
    // The guard (see kMaxPaintDepth): the whole paint is refused and undone in PaintAt.
    if (paintDepth >= kMaxPaintDepth || paintCalls >= kMaxPaintCalls) {
        paintRefused = true;
        return;
    }
    ++paintCalls;
    const TextureType* painted = pure->owner;
    // Truncation makes the side exactly n: n = 3 gives -1 to 1, and n = 2 gives -1 to 0, so an
    // even square reaches one cell further up and left.
    const std::int64_t lo = std::int64_t(-0.5 * n);
    const std::int64_t hi = std::int64_t(0.5 * (n + 1));
    ++paintDepth;

    // Bridging: a border cell the painted type cannot sit beside first gets a patch of a type
    // that joins both.
    for (std::int64_t i = lo; i < hi; ++i) {
        for (std::int64_t j = lo; j < hi; ++j) {
            const bool border = i == lo || i == hi - 1 || j == lo || j == hi - 1;
            if (!border || !Inside(c + j, r + i))
                continue;
            // Read afresh each time, because the 3 x 3 patch around an earlier border cell also
            // covers the next one and may have made it compatible.
            const TextureTile* current = cells[At(c + j, r + i)];
            if (IsCompatible(painted, current))
                continue;
            const TextureTile* bridge = FindBridgeType(painted, current);
            if (!bridge)
                bridge = DefaultBridgeType(painted);
            if (bridge)
                PaintSquareAt(c + j, r + i, bridge, 3);
        }
    }

    // Empty for n = 2, where the four cells are all corners and get their tiles from the
    // transition pass alone; for n = 3 it is just the centre.
    for (std::int64_t i = lo + 1; i < hi - 1; ++i) {
        for (std::int64_t j = lo + 1; j < hi - 1; ++j) {
            if (Inside(c + j, r + i))
                Assign(c + j, r + i, pure);
        }
    }

    // Transitions around the painted square.
    for (std::int64_t i = lo; i < hi; ++i) {
        for (std::int64_t j = lo; j < hi; ++j) {
            if (!Inside(c + j, r + i))
                continue;
            const int h = j == lo ? 1 : j == hi - 1 ? 3 : 2;
            const int v = i == lo ? 0 : i == hi - 1 ? 2 : 1;
            // Numbers the position 1-9 by rows: the top row (v = 0) and right column (h = 3) give
            // 3.
            const int pos = 3 * v + h;
            const TextureTile* current = cells[At(c + j, r + i)];
            // The index becomes a table subscript below, so anything outside 1-9 has to be
            // skipped.
            if (!current || current->index < 1 || current->index > kTilesPerBlock)
                continue;
            const int k = current->index;
            const TextureType* owner = current->owner;
            const TextureType* partner = current->partner;
            const TextureTile* next = nullptr;
            if (owner == painted) {
                if (partner == painted) {
                    next = PureTileOf(painted);
                } else {
                    const int a = kTransitionsOwn[pos - 1][k - 1];
                    // At the top-left corner, the painted type's tile 6 gives 16, which is tile 7
                    // of the partner toward the painted type.
                    next = a <= 9 ? TileOf(painted, a, partner) : TileOf(partner, a - 9, painted);
                }
            } else {
                // At the top-left corner, another type's tile 5 gives 1, the painted type's tile 1
                // toward the cell's partner, while its tile 4 gives 16, its owner's tile 7 toward
                // the painted type.
                const int b = kTransitionsOther[pos - 1][k - 1];
                if (b == kPureTileIndex)
                    next = PureTileOf(painted);
                else if (b <= 9)
                    next = TileOf(painted, b, partner);
                else
                    next = TileOf(owner, b - 9, painted);
            }
            // Family data without the tile asked for (relations are one-directional as
            // written) leaves the cell as it is.
            if (!next)
                continue;
            // Turning a transition into a pure tile leaves its neighbours with edges that no
            // longer fit, so the 3 x 3 square around it is repainted instead of the one cell.
            if (next->IsPure() && !current->IsPure())
                PaintSquareAt(c + j, r + i, next, 3);
            else
                Assign(c + j, r + i, next);
        }
    }
    // No return lies between the increment and this line, so the depth is back at 0 after a
    // refused paint as well.
    --paintDepth;
}

const TextureTile* TextureMap::CellTile(std::int32_t column, std::int32_t row) const {
    return Inside(column, row) ? cells[At(column, row)] : nullptr;
}

bool TextureMap::IsCellChanged(std::int32_t column, std::int32_t row) const {
    return Inside(column, row) && changed[At(column, row)] != 0;
}

const Bitmap16* TextureMap::CellImage(std::int32_t column, std::int32_t row) const {
    const TextureTile* tile = CellTile(column, row);
    return tile ? tile->Image() : nullptr;
}

const Bitmap16* TextureMap::CellScaledImage(std::int32_t column, std::int32_t row) const {
    const TextureTile* tile = CellTile(column, row);
    return tile ? tile->scaledImage.get() : nullptr;
}

void TextureMap::PrepareCellImages(float zoom, std::int32_t size) {
    // Called per cell, not per distinct tile: 16,384 calls on a 128 x 128 map, most of them
    // repeats when tiles are shared.
    for (const TextureTile* tile : cells) {
        if (tile)
            tile->PrepareScaled(zoom, size);
    }
}

const Bitmap16* TextureMap::TypeImage(int index) const {
    if (!familySet)
        return nullptr;
    const TextureTile* pure = PureTileOf(FindType(*familySet, index));
    return pure ? pure->Image() : nullptr;
}

} // namespace moxel
