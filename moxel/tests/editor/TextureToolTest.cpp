// The texture tool's one level of undo over a texture map of a small hand-made family: what a
// stroke keeps, what undo puts back, and every way the cells are replaced wholesale, after
// which the kept cells (tiles of a family that may be gone) are never put back.

#include "editor/TextureTool.h"

#include "datafiles/MessageSink.h"
#include "terrain/TextureMap.h"
#include "terrain/TextureMapTestSupport.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace moxel {
namespace {

// Map point at the centre of a cell.
float At(int cell) {
    return (float(cell) + 0.5f) / 128.0f;
}

class TextureToolTest : public ::testing::Test {
protected:
    TextureToolTest() {
        test::WritePairFamily(temp);
        test::WriteTrioFamily(temp);
        EXPECT_TRUE(map.SelectTextureFamily("PAIR"));
        EXPECT_TRUE(map.ResetTextureMap(128, 128));
    }
    const TextureTile* Pure(const std::string& type) const {
        for (const auto& t : map.FamilySet()->types)
            if (t->name == type)
                return TileOf(t.get(), kPureTileIndex, nullptr);
        return nullptr;
    }
    int ChangedCells() const {
        int count = 0;
        for (int r = 0; r < 128; ++r)
            for (int c = 0; c < 128; ++c)
                count += map.IsCellChanged(c, r);
        return count;
    }

    test::TempDir temp;
    MessageRecorder messages; // the families have no pictures
    TextureMap map;
    TextureTool tool;
};

TEST_F(TextureToolTest, UndoRestoresTheStateBeforeTheLastStroke) {
    EXPECT_FALSE(tool.UndoAvailable(map));
    EXPECT_FALSE(tool.UndoStroke(map)); // nothing to undo yet
    EXPECT_EQ(map.CellTile(0, 0), Pure("A"));

    map.SelectTextureType(1);
    tool.BeginStroke(map);
    map.PaintAt(At(20), At(20));
    map.PaintAt(At(21), At(20)); // the same drag
    tool.BeginStroke(map);
    map.PaintAt(At(80), At(80));
    EXPECT_TRUE(tool.UndoAvailable(map));
    EXPECT_EQ(map.CellTile(80, 80), Pure("B"));

    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_TRUE(tool.UndoStroke(map));
        EXPECT_EQ(map.CellTile(80, 80), Pure("A"));
        EXPECT_EQ(map.CellTile(20, 20), Pure("B"));
        EXPECT_EQ(map.CellTile(21, 20), Pure("B"));
        EXPECT_EQ(ChangedCells(), 128 * 128);
    }
}

TEST_F(TextureToolTest, ReplacingEveryCellEndsTheUndo) {
    temp.WriteFile("pair.map", test::MapFileBytes("PAIR", [](int, int) {
                       return test::CellBytes{1, 1, 5};
                   }));
    TextureMap other;
    struct Case {
        const char* name;
        std::function<void()> replace;
        TextureMap& undoneOn;
    };
    const Case cases[] = {
        {"reset", [&] { ASSERT_TRUE(map.ResetTextureMap(128, 128)); }, map},
        {"another family", [&] { ASSERT_TRUE(map.SelectTextureFamily("TRIO")); }, map},
        {"a map file", [&] { ASSERT_TRUE(map.ReadMapFile("pair.map")); }, map},
        {"a map file of the family in use", [&] { ASSERT_TRUE(map.ReadMapFile("pair.map", true)); },
         map},
        // A new map's cells never pass for the cells of one before it.
        {"another map",
         [&] {
             ASSERT_TRUE(other.SelectTextureFamily("PAIR"));
             ASSERT_TRUE(other.ResetTextureMap(128, 128));
         },
         other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(map.SelectTextureFamily("PAIR"));
        map.SelectTextureType(1);
        tool.BeginStroke(map);
        map.PaintAt(At(40), At(40));
        ASSERT_TRUE(tool.UndoAvailable(map));
        c.replace();
        EXPECT_FALSE(tool.UndoAvailable(c.undoneOn));
        const TextureTile* shown = c.undoneOn.CellTile(40, 40);
        EXPECT_FALSE(tool.UndoStroke(c.undoneOn));
        EXPECT_EQ(c.undoneOn.CellTile(40, 40), shown);
    }
}

} // namespace
} // namespace moxel
