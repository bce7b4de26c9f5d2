// The tool panel's object tree as a model: fixed nodes, sorted insertion, refusals.

#include "refdata/ObjectTree.h"

#include "datafiles/CLocale.h"
#include "refdata/EntityType.h"
#include "refdata/PropType.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace moxel::test {
namespace {

std::vector<std::string> Texts(const std::vector<std::unique_ptr<ObjectTreeNode>>& nodes) {
    std::vector<std::string> texts;
    for (const auto& n : nodes)
        texts.push_back(n->text);
    return texts;
}

const std::vector<std::string> kCategories = {"Infantry", "Tank",     "Support",
                                              "Aerodyne", "FixedGun", "Building"};

TEST(ObjectTreeTest, FixedNodes) {
    ObjectTree tree;
    EXPECT_EQ(Texts(tree.Roots()),
              (std::vector<std::string>{"Belmaris", "Solvenar", "Prop", "Special"}));
    for (int f = 0; f < 2; ++f) {
        const ObjectTreeNode* root = tree.FactionRoot(f);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->kind, ObjectTreeNodeKind::FactionRoot);
        EXPECT_EQ(Texts(root->children), kCategories);
        for (int b = 0; b < 6; ++b) {
            const ObjectTreeNode* c = tree.Category(f, b);
            EXPECT_EQ(c, root->children[std::size_t(b)].get());
            EXPECT_EQ(c->parent, root);
            EXPECT_EQ(c->kind, ObjectTreeNodeKind::Category);
            EXPECT_EQ(std::make_pair(c->force, c->branch), std::make_pair(f, b));
        }
    }
    EXPECT_EQ(tree.PropRoot()->kind, ObjectTreeNodeKind::PropRoot);
    EXPECT_TRUE(tree.PropRoot()->children.empty());
    EXPECT_EQ(Texts(tree.SpecialRoot()->children), (std::vector<std::string>{"DropZone"}));
    EXPECT_EQ(tree.DropZone()->kind, ObjectTreeNodeKind::DropZone);
    EXPECT_EQ(tree.DropZone()->parent, tree.SpecialRoot());
    EXPECT_EQ(tree.FactionRoot(2), nullptr);
    EXPECT_EQ(tree.Category(0, 6), nullptr);
    EXPECT_EQ(tree.Category(-1, 0), nullptr);
}

TEST(ObjectTreeTest, InsertsAlphabeticallyIgnoringCase) {
    ObjectTree tree;
    for (const char* text : {"tank_b", "Tank_A", "ALPHA", "tank_a", "Zulu", "beta"})
        ASSERT_TRUE(tree.AddEntityType(text, 1, 1, nullptr));
    EXPECT_EQ(Texts(tree.Category(1, 1)->children),
              (std::vector<std::string>{"ALPHA", "beta", "Tank_A", "tank_a", "tank_b", "Zulu"}));
    for (const auto& n : tree.Category(1, 1)->children) {
        EXPECT_EQ(n->kind, ObjectTreeNodeKind::EntityType);
        EXPECT_EQ(n->parent, tree.Category(1, 1));
        EXPECT_EQ(std::make_pair(n->force, n->branch), std::make_pair(1, 1));
    }
    for (const char* text : {"rock", "Bush", "ash"})
        ASSERT_TRUE(tree.AddPropType(text, nullptr));
    EXPECT_EQ(Texts(tree.PropRoot()->children), (std::vector<std::string>{"ash", "Bush", "rock"}));
    EXPECT_EQ(tree.PropRoot()->children[0]->kind, ObjectTreeNodeKind::PropType);
}

// A load adds thousands of types in any order, the tree read now and then: each level must
// come out as inserting every item after the items not greater than it gives.
TEST(ObjectTreeTest, ManyItemsInAnyOrderAsIfEachWereInsertedInItsPlace) {
    constexpr int kItems = 3000;
    std::vector<EntityType> entityTypes(kItems);
    std::vector<PropType> propTypes(kItems);
    // The text and payload of each item of one node, in the order that inserting each after
    // the items not greater than it gives.
    using Expected = std::vector<std::pair<std::string, const void*>>;
    auto insert = [](Expected& node, const std::string& text, const void* payload) {
        auto at = node.begin();
        while (at != node.end() && CompareIgnoreCase(at->first, text) <= 0)
            ++at;
        node.insert(at, {text, payload});
    };
    auto seen = [](const ObjectTreeNode* node) {
        Expected items;
        for (const auto& child : node->children)
            items.emplace_back(child->text, child->entityType
                                                ? static_cast<const void*>(child->entityType)
                                                : static_cast<const void*>(child->propType));
        return items;
    };
    Expected categories[2][6], props;
    ObjectTree tree;
    std::uint32_t state = 99;
    for (int i = 0; i < kItems; ++i) {
        state = state * 1664525u + 1013904223u;
        // Few names, so that many are equal or differ only in letter case.
        std::string text = "type_" + std::to_string((state >> 8) % 400);
        if (state & 0x10000)
            text = ToUpper(text);
        else if (state & 0x20000)
            text[0] = 'T';
        const int force = int((state >> 20) % 2), branch = int((state >> 21) % 6);
        ASSERT_TRUE(tree.AddEntityType(text, force, branch, &entityTypes[std::size_t(i)]));
        insert(categories[force][branch], text, &entityTypes[std::size_t(i)]);
        ASSERT_TRUE(tree.AddPropType(text, &propTypes[std::size_t(i)]));
        insert(props, text, &propTypes[std::size_t(i)]);
        if (i % 700 == 0 || i == kItems - 1) {
            for (int f = 0; f < 2; ++f)
                for (int b = 0; b < 6; ++b)
                    ASSERT_EQ(seen(tree.Category(f, b)), categories[f][b]) << i;
            ASSERT_EQ(seen(tree.PropRoot()), props) << i;
        }
    }
    EXPECT_EQ(Texts(tree.Roots()),
              (std::vector<std::string>{"Belmaris", "Solvenar", "Prop", "Special"}));
}

TEST(ObjectTreeTest, RefusesForcesAndBranchesWithoutANode) {
    struct {
        int force, branch;
        bool accepted;
    } cases[] = {{0, 0, true},   {1, 5, true},   {0, 6, false}, {2, 0, false},
                 {-1, 0, false}, {0, -1, false}, {3, 7, false}, {5, 9, false}};
    ObjectTree tree;
    for (const auto& c : cases)
        EXPECT_EQ(tree.AddEntityType("X", c.force, c.branch, nullptr), c.accepted)
            << c.force << "," << c.branch;
}

TEST(ObjectTreeTest, FillFixedNodesRemovesEveryItem) {
    ObjectTree tree;
    tree.AddEntityType("X", 0, 0, nullptr);
    tree.AddPropType("P", nullptr);
    tree.FillFixedNodes();
    EXPECT_EQ(tree.Roots().size(), 4u);
    EXPECT_TRUE(tree.Category(0, 0)->children.empty());
    EXPECT_TRUE(tree.PropRoot()->children.empty());
    EXPECT_EQ(tree.SpecialRoot()->children.size(), 1u);
}

} // namespace
} // namespace moxel::test
