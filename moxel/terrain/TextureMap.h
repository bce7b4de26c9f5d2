#pragma once
// The ground of the map: 128 x 128 cells of 50 m, each showing one tile of the map's texture
// family, painted with a square brush of one texture type at a time. Painting picks the
// corner and edge transitions around the painted square and puts a bridging type between the
// painted type and a neighbour it has no transition to.
//
// The .map file (little-endian):
//   255   version string of the writer, NUL-terminated, zero-filled
//   4, 4  width, height (signed)
//   w*h   per cell, rows from the north, columns from the west: bits 0-5 the index of the
//         cell's texture in the name table, bits 6-7 the tile's rotation
//   1     n, the number of names (at most 64)
//   n*255 texture names in order of first use, each NUL-terminated in its field
//   255   family name, NUL-terminated
//   w*h*3 per cell: owner type index, partner type index (the owner's for a pure tile),
//         tile index 1-9
// The game reads the first two sections; the last lets the editor restore its tiles.

#include "datafiles/MessageSink.h"
#include "imaging/Bitmap16.h"
#include "refdata/TextureFamily.h"
#include "terrain/MapGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace moxel {

// The name index of a cell has six bits.
constexpr int kMaxMapTextureNames = 64;
// Length of every string field of the .map file, terminator included.
constexpr std::size_t kMapFileFieldSize = 255;

// Bytes of a .map file of width x height cells whose name table holds `nameCount` names.
constexpr std::size_t MapFileSize(std::int32_t width, std::int32_t height, int nameCount) {
    const std::size_t cells = std::size_t(width) * std::size_t(height);
    return kMapFileFieldSize + 8 + cells + 1 + kMapFileFieldSize * std::size_t(nameCount) +
           kMapFileFieldSize + 3 * cells;
}

class TextureMap {
public:
    static constexpr int kMinBrushSize = 2;
    static constexpr int kMaxBrushSize = 64;
    static constexpr int kInitialBrushSize = 3;
    // The guard against bridging that never ends. In a family whose relations form a cycle
    // (three types each related to the other two, say), a transition between two types of
    // the cycle is no neighbour for the third, so the bridges a paint asks for can ask for
    // each other without end. A paint whose repaints nest deeper than kMaxPaintDepth, or
    // number more than kMaxPaintCalls, is refused whole: it stops there, and every cell keeps
    // the tile it had before that paint (none is marked changed); the stroke's earlier paints
    // stay. On a family whose relations form a tree a paint nests some ten deep at most.
    static constexpr int kMaxPaintDepth = 64;
    static constexpr long kMaxPaintCalls = 131072;

    // Loads the family into a new family set. The first family ever selected leaves the cells
    // alone; a later one replaces the old set and resets every cell to its default tile. False
    // (with the loader's message, and everything as it was) when the family does not load.
    bool SelectTextureFamily(const std::string& name);

    // Needs a family set (false otherwise, the map left as it was): every cell becomes the
    // family's default tile and is marked changed; the current tile becomes the default tile,
    // the current type 0. False too for a side outside 1-4096.
    bool ResetTextureMap(std::int32_t width, std::int32_t height);

    // The brush paints the pure tile of the type of that index; nothing changes when the
    // family has no such type (or the type no tiles).
    void SelectTextureType(int index);

    // The side of the brush square in cells, kept within 2-64; each returns the new size.
    int GrowBrush();
    int ShrinkBrush();
    int SetBrushSize(int size);
    int BrushSize() const { return brushSize; }

    // Clears the changed flags and paints one brush square centred on map point (u, v).
    void PaintAt(float u, float v);
    // Whether the last paint reached the guard and so changed nothing.
    bool LastPaintRefused() const { return paintRefused; }

    // Every cell's tile, row by row.
    const std::vector<const TextureTile*>& Cells() const { return cells; }

    // A tile named by where it sits in the family: its type, the block of the relation it
    // belongs to and its place 1-9 in the block. The same family loaded again gives the same
    // code to the same tile, so edits kept past a change of family name their tiles so.
    // kNoTileCode stands for a cell without a tile (and for a tile of no family in use).
    static constexpr std::uint16_t kNoTileCode = 0xFFFF;
    std::uint16_t TileCode(const TextureTile* tile) const;
    const TextureTile* TileForCode(std::uint16_t code) const;
    // Every cell's code, row by row.
    std::vector<std::uint16_t> CellCodes() const;
    // Sets cells[i] (by index row * width + column) to codes[i]; only those are marked
    // changed. False, with nothing changed, when a cell lies outside the map or the two
    // differ in length.
    bool SetCellCodes(const std::vector<std::uint32_t>& cells,
                      const std::vector<std::uint16_t>& codes);
    // Sets every cell from codes that CellCodes() gave and marks every cell changed; false,
    // with nothing changed, for codes of another number of cells.
    bool RestoreCellCodes(const std::vector<std::uint16_t>& codes);
    // Changes whenever every cell is replaced at once (a reset, another family, a read map
    // file), to a number that no texture map's cells had before: cells kept from an earlier
    // generation may refer to tiles that are gone.
    std::uint64_t CellsGeneration() const { return generation; }

    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }
    // Null outside the map, and for every cell of a family without a default tile.
    const TextureTile* CellTile(std::int32_t column, std::int32_t row) const;
    // Whether the cell was assigned since the last paint (or reset, or restore).
    bool IsCellChanged(std::int32_t column, std::int32_t row) const;
    // The cell tile's picture, already turned by its rotation; null without one.
    const Bitmap16* CellImage(std::int32_t column, std::int32_t row) const;
    // The cell tile's copy scaled for the view; null until PrepareCellImages made one.
    const Bitmap16* CellScaledImage(std::int32_t column, std::int32_t row) const;
    // Scales the tile of every cell for the view's zoom and cell size; a tile shared by many
    // cells is scaled once per zoom.
    void PrepareCellImages(float zoom, std::int32_t size);
    // The picture of the pure tile of the type of that index, for the texture buttons; null
    // when the family has no such type.
    const Bitmap16* TypeImage(int index) const;

    const TextureFamilySet* FamilySet() const { return familySet.get(); }
    const TextureTile* CurrentTile() const { return currentTile; }
    int CurrentType() const { return currentType; }

    // Reads a .map file: sets LoadedFileVersion from it, selects its family and restores the
    // cells (a cell naming a type, relation or tile the family lacks gets the default tile);
    // the grid becomes 128 x 128 whatever the file says. False for an empty path or a file
    // that does not open; "Map file <path> is damaged" when it is shorter than its layout;
    // "Could not open texture family file <name>!" when its family does not load. A failed
    // read leaves the map as it was.
    // With `reuseLoadedFamily`, a file naming the family that the last selection loaded takes
    // that set as it stands instead of loading the same files again: for a caller that knows
    // they cannot have changed since (a mission loading into the map made for it moments
    // ago). Everything comes out as after a fresh load: the messages that load showed are
    // shown again, the scaled copies are dropped and the cells reset before the file's cells
    // are restored.
    bool ReadMapFile(const std::string& path, bool reuseLoadedFamily = false);
    // Writes the .map file, replacing it only once all of it was written. False for an empty
    // path, a write failure, or (after "The texture map uses more than 64 different textures
    // and cannot be saved") a map that uses more names than the format can index.
    bool WriteMapFile(const std::string& path) const;

private:
    using Grid = std::vector<const TextureTile*>;

    void PaintSquare(float x, float y, const TextureTile* pure, int n);
    void PaintSquareAt(std::int64_t c, std::int64_t r, const TextureTile* pure, int n);
    bool Inside(std::int64_t column, std::int64_t row) const {
        return column >= 0 && row >= 0 && column < width && row < height;
    }
    std::size_t At(std::int64_t column, std::int64_t row) const {
        return std::size_t(row) * std::size_t(width) + std::size_t(column);
    }
    void Assign(std::int64_t column, std::int64_t row, const TextureTile* tile);
    // After a family set replaced another: no cell may refer to the old tiles.
    void ResetToNewFamily();
    // What a fresh load of the family in use would leave, without loading it.
    void ReuseLoadedFamily();

    std::int32_t width = 0;
    std::int32_t height = 0;
    // Every cell replaced at once: the generation moves on.
    void NewGeneration();

    Grid cells;
    std::uint64_t generation = 0;
    std::vector<std::uint8_t> changed;
    const TextureTile* currentTile = nullptr;
    int currentType = 0;
    std::uint8_t brushSize = kInitialBrushSize;
    std::unique_ptr<TextureFamilySet> familySet;
    // The messages the load of familySet showed.
    std::vector<MessageRecorder::Entry> familyLoadMessages;
    int paintDepth = 0;
    long paintCalls = 0;
    bool paintRefused = false;
    // The cells the current paint assigned, each once, with the tile it had before.
    std::vector<std::pair<std::size_t, const TextureTile*>> paintReplaced;
};

} // namespace moxel
