/*
 * Keeps a tree in which parents own their children, plus raw pointers to the fixed nodes so that
 * additions reach their parent without a search. Adding a type appends it at once and, if that
 * breaks the alphabetical order, notes the parent as unsorted. The accessors that lead to type
 * items call SortAdded first, so a run of additions costs one sort per noted parent.
 */
#include "refdata/ObjectTree.h"

#include "datafiles/CLocale.h"

#include <algorithm>

namespace moxel {

namespace {

const char* const kFactionNames[ObjectTree::kFactionCount] = {"Belmaris", "Solvenar"};
const char* const kCategoryNames[ObjectTree::kCategoryCount] = {"Infantry", "Tank",     "Support",
                                                                "Aerodyne", "FixedGun", "Building"};

} // namespace

ObjectTree::ObjectTree() {
    FillFixedNodes();
}

const char* ObjectTree::FactionName(int force) {
    return force >= 0 && force < kFactionCount ? kFactionNames[force] : nullptr;
}

const char* ObjectTree::CategoryName(int branch) {
    return branch >= 0 && branch < kCategoryCount ? kCategoryNames[branch] : nullptr;
}

void ObjectTree::FillFixedNodes() {
    // Clearing the roots frees every node, so node pointers handed out earlier become invalid. The
    // unsorted list points into the same nodes and must be emptied with them; the member pointers
    // are all set again below.
    roots.clear();
    unsorted.clear();
    for (int f = 0; f < kFactionCount; ++f) {
        factionRoots[f] = AppendRoot(kFactionNames[f], ObjectTreeNodeKind::FactionRoot);
        factionRoots[f]->force = f;
        for (int b = 0; b < kCategoryCount; ++b) {
            ObjectTreeNode* c =
                Append(*factionRoots[f], kCategoryNames[b], ObjectTreeNodeKind::Category);
            c->force = f;
            c->branch = b;
            categories[f][b] = c;
        }
    }
    propRoot = AppendRoot("Prop", ObjectTreeNodeKind::PropRoot);
    specialRoot = AppendRoot("Special", ObjectTreeNodeKind::SpecialRoot);
    dropZone = Append(*specialRoot, "DropZone", ObjectTreeNodeKind::DropZone);
}

bool ObjectTree::AddEntityType(const std::string& text, int force, int branch,
                               const EntityType* type) {
    // Checked before the table is indexed; a rejected type, such as one with force 3, leaves the
    // tree unchanged.
    if (force < 0 || force >= kFactionCount || branch < 0 || branch >= kCategoryCount)
        return false;
    ObjectTreeNode* node =
        InsertSorted(*categories[force][branch], text, ObjectTreeNodeKind::EntityType);
    node->force = force;
    node->branch = branch;
    node->entityType = type;
    return true;
}

bool ObjectTree::AddPropType(const std::string& text, const PropType* type) {
    InsertSorted(*propRoot, text, ObjectTreeNodeKind::PropType)->propType = type;
    return true;
}

const ObjectTreeNode* ObjectTree::FactionRoot(int force) const {
    // The caller can walk from a faction root down to the type items, so they must be in order
    // before the root is handed out.
    SortAdded();
    return force >= 0 && force < kFactionCount ? factionRoots[force] : nullptr;
}

const ObjectTreeNode* ObjectTree::Category(int force, int branch) const {
    if (force < 0 || force >= kFactionCount || branch < 0 || branch >= kCategoryCount)
        return nullptr;
    SortAdded();
    return categories[force][branch];
}

ObjectTreeNode* ObjectTree::AppendRoot(const char* text, ObjectTreeNodeKind kind) {
    auto node = std::make_unique<ObjectTreeNode>();
    node->text = text;
    node->kind = kind;
    roots.push_back(std::move(node));
    // The node itself lives on the heap, so this pointer stays valid when the vector grows or is
    // sorted; only the owning pointers move.
    return roots.back().get();
}

ObjectTreeNode* ObjectTree::Append(ObjectTreeNode& parent, const std::string& text,
                                   ObjectTreeNodeKind kind) {
    auto node = std::make_unique<ObjectTreeNode>();
    node->text = text;
    node->kind = kind;
    node->parent = &parent;
    parent.children.push_back(std::move(node));
    return parent.children.back().get();
}

// Alphabetical without regard to letter case; an item equal to ones already there goes after
// them, so equal texts keep the order in which they were added. The item is appended now and
// put in its place when the tree is next read (SortAdded).
ObjectTreeNode* ObjectTree::InsertSorted(ObjectTreeNode& parent, const std::string& text,
                                         ObjectTreeNodeKind kind) {
    // Comparing with the last child is enough, since a list stays sorted while each new item is
    // not below its predecessor. Adding "apc" after "Tank" fails the test and marks the parent.
    // This must run before Append, after which the last child would be the new item itself.
    const bool inOrder =
        parent.children.empty() || CompareIgnoreCase(parent.children.back()->text, text) <= 0;
    ObjectTreeNode* node = Append(parent, text, kind);
    // Each parent is noted once, however many of its items arrive out of order.
    if (!inOrder && std::find(unsorted.begin(), unsorted.end(), &parent) == unsorted.end())
        unsorted.push_back(&parent);
    return node;
}

// A stable sort gives the order of inserting one by one after the equal items.
void ObjectTree::SortAdded() const {
    // This runs from const accessors and reorders children, so an index into a child list may name
    // another item after an addition and the next read.
    for (ObjectTreeNode* parent : unsorted)
        std::stable_sort(
            parent->children.begin(), parent->children.end(),
            [](const auto& a, const auto& b) { return CompareIgnoreCase(a->text, b->text) < 0; });
    unsorted.clear();
}

} // namespace moxel
