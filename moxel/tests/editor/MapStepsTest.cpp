// Paint strokes and texture family changes as steps of the edit history, over a texture map of
// two small hand-made families: strokes go back in order, and a stroke kept past a change of
// family (whose tiles go with the family) comes back once the family has come back.

#include "editor/MapSteps.h"

#include "datafiles/MessageSink.h"
#include "document/MapDocument.h"
#include "editor/EditHistory.h"
#include "editor/MapEdit.h"
#include "support/TempDir.h"
#include "terrain/TextureMap.h"
#include "terrain/TextureMapTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace moxel {
namespace {

// Map point at the centre of a cell.
float At(int cell) {
    return (float(cell) + 0.5f) / 128.0f;
}

class TextureSteps : public ::testing::Test {
protected:
    TextureSteps() {
        test::WritePairFamily(temp);
        test::WriteTrioFamily(temp);
        document.textureMap = std::make_unique<TextureMap>();
        EXPECT_TRUE(Map().SelectTextureFamily("PAIR"));
        EXPECT_TRUE(Map().ResetTextureMap(128, 128));
    }
    TextureMap& Map() { return *document.textureMap; }
    const TextureTile* Pure(const std::string& type) {
        for (const auto& t : Map().FamilySet()->types)
            if (t->name == type)
                return TileOf(t.get(), kPureTileIndex, nullptr);
        return nullptr;
    }
    // A stroke as the texture tool reports it: every cell that differs from `before`.
    void Stroke(const std::vector<int>& cells) {
        const std::vector<const TextureTile*> before = Map().Cells();
        Map().SelectTextureType(1);
        for (int cell : cells)
            Map().PaintAt(At(cell), At(cell));
        StrokeEdit stroke;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i] != Map().Cells()[i])
                stroke.cells.push_back({int(i % 128), int(i / 128), before[i], Map().Cells()[i]});
        history.Add(std::make_unique<StrokeStep>(stroke, Map()));
    }
    // The family chooser's change, as the tool panel records it.
    void ChooseFamily(const std::string& name) {
        const std::string before = Map().FamilySet()->name;
        std::vector<std::uint16_t> cells = Map().CellCodes();
        ASSERT_TRUE(Map().SelectTextureFamily(name));
        history.Add(std::make_unique<FamilyStep>(before, std::move(cells), name));
    }
    int ChangedCells() {
        int count = 0;
        for (int r = 0; r < 128; ++r)
            for (int c = 0; c < 128; ++c)
                count += Map().IsCellChanged(c, r);
        return count;
    }
    std::vector<std::string> CellNames() {
        std::vector<std::string> names;
        for (const TextureTile* tile : Map().Cells())
            names.push_back(tile ? tile->name + char('0' + tile->index) : "-");
        return names;
    }

    test::TempDir temp;
    MessageRecorder messages; // the families have no pictures
    MapDocument document;
    EditHistory history;
};

TEST_F(TextureSteps, StrokesGoBackOneByOneAndComeAgain) {
    const std::vector<std::string> blank = CellNames();
    Stroke({20, 21});
    const std::vector<std::string> one = CellNames();
    Stroke({80});
    const std::vector<std::string> two = CellNames();
    ASSERT_EQ(Map().CellTile(80, 80), Pure("B"));

    // The first Undo gives the state before the last stroke, as a one-level undo would.
    ASSERT_TRUE(history.Undo(document));
    EXPECT_EQ(CellNames(), one);
    EXPECT_EQ(Map().CellTile(80, 80), Pure("A"));
    EXPECT_EQ(Map().CellTile(20, 20), Pure("B"));
    // Only the stroke's cells are drawn again.
    EXPECT_GT(ChangedCells(), 0);
    EXPECT_LT(ChangedCells(), 128);
    ASSERT_TRUE(history.Undo(document));
    EXPECT_EQ(CellNames(), blank);
    EXPECT_FALSE(history.Undo(document));
    ASSERT_TRUE(history.Redo(document));
    ASSERT_TRUE(history.Redo(document));
    EXPECT_EQ(CellNames(), two);
}

TEST_F(TextureSteps, AStrokeKeptPastAFamilyChangeComesBackWithTheFamily) {
    const std::vector<std::string> blank = CellNames();
    Stroke({40});
    const std::vector<std::string> painted = CellNames();
    ChooseFamily("TRIO");
    const std::vector<std::string> trio = CellNames();
    ASSERT_NE(trio, painted);
    EXPECT_EQ(history.UndoName(), "Choose Texture Family");

    // Family back, with every cell the stroke left; then the stroke itself.
    ASSERT_TRUE(history.Undo(document));
    EXPECT_EQ(Map().FamilySet()->name, "PAIR");
    EXPECT_EQ(CellNames(), painted);
    EXPECT_EQ(Map().CellTile(40, 40), Pure("B")) << "a tile of the family loaded again";
    ASSERT_TRUE(history.Undo(document));
    EXPECT_EQ(CellNames(), blank);

    ASSERT_TRUE(history.Redo(document));
    EXPECT_EQ(CellNames(), painted);
    ASSERT_TRUE(history.Redo(document));
    EXPECT_EQ(Map().FamilySet()->name, "TRIO");
    EXPECT_EQ(CellNames(), trio);
    // And all the way back again through a family that was loaded twice more.
    ASSERT_TRUE(history.Undo(document));
    ASSERT_TRUE(history.Undo(document));
    EXPECT_EQ(CellNames(), blank);
}

} // namespace
} // namespace moxel
