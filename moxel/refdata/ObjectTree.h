#pragma once
// The tree of everything that can be placed on a map, as the tool panel shows it: a root per
// faction with a node per category, the prop root and the special root with the drop zone.
// The database registers its entity and prop types here while it loads; the editor's panel
// and its widget show this one model.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace moxel {

struct EntityType;
struct PropType;

// The two add operations that the database needs of the tree.
class ObjectTreeRegistry {
public:
    virtual ~ObjectTreeRegistry() = default;
    // Inserts `text` in order under the category of `branch` (0..5) of the faction root of
    // `force` (0..1); false for any other force or branch. `type` is the item's payload.
    virtual bool AddEntityType(const std::string& text, int force, int branch,
                               const EntityType* type) = 0;
    // Inserts `text` in order under the prop root.
    virtual bool AddPropType(const std::string& text, const PropType* type) = 0;
};

enum class ObjectTreeNodeKind {
    FactionRoot, // "Belmaris", "Solvenar"
    PropRoot,    // "Prop"
    SpecialRoot, // "Special"
    Category,    // "Infantry" ... "Building" under a faction root
    EntityType,  // under a category
    PropType,    // under the prop root
    DropZone,    // the one item under the special root
};

struct ObjectTreeNode {
    std::string text;
    ObjectTreeNodeKind kind = ObjectTreeNodeKind::FactionRoot;
    ObjectTreeNode* parent = nullptr;
    std::vector<std::unique_ptr<ObjectTreeNode>> children;
    int force = -1;  // faction roots, categories and entity types
    int branch = -1; // categories and entity types
    // Payload of type items. Valid while the database that registered them lives; the panel
    // is rebuilt with every new database, and the editor finds types again by their text.
    const EntityType* entityType = nullptr;
    const PropType* propType = nullptr;
};

class ObjectTree : public ObjectTreeRegistry {
public:
    static constexpr int kFactionCount = 2;
    static constexpr int kCategoryCount = 6;

    // Starts with the fixed nodes.
    ObjectTree();
    ObjectTree(const ObjectTree&) = delete;
    ObjectTree& operator=(const ObjectTree&) = delete;

    // Removes every item and builds the four roots, the twelve categories and "DropZone".
    void FillFixedNodes();

    bool AddEntityType(const std::string& text, int force, int branch,
                       const EntityType* type) override;
    bool AddPropType(const std::string& text, const PropType* type) override;

    // The nodes, each level in order. Reading them sorts what was added since the last read.
    const std::vector<std::unique_ptr<ObjectTreeNode>>& Roots() const {
        SortAdded();
        return roots;
    }
    // Null for a force or branch out of range.
    const ObjectTreeNode* FactionRoot(int force) const;
    const ObjectTreeNode* Category(int force, int branch) const;
    const ObjectTreeNode* PropRoot() const {
        SortAdded();
        return propRoot;
    }
    const ObjectTreeNode* SpecialRoot() const { return specialRoot; }
    const ObjectTreeNode* DropZone() const { return dropZone; }

    static const char* FactionName(int force);   // "Belmaris", "Solvenar"; null otherwise
    static const char* CategoryName(int branch); // "Infantry" ... "Building"; null otherwise

private:
    ObjectTreeNode* AppendRoot(const char* text, ObjectTreeNodeKind kind);
    static ObjectTreeNode* Append(ObjectTreeNode& parent, const std::string& text,
                                  ObjectTreeNodeKind kind);
    ObjectTreeNode* InsertSorted(ObjectTreeNode& parent, const std::string& text,
                                 ObjectTreeNodeKind kind);
    void SortAdded() const;

    std::vector<std::unique_ptr<ObjectTreeNode>> roots;
    ObjectTreeNode* factionRoots[kFactionCount] = {};
    ObjectTreeNode* categories[kFactionCount][kCategoryCount] = {};
    ObjectTreeNode* propRoot = nullptr;
    ObjectTreeNode* specialRoot = nullptr;
    ObjectTreeNode* dropZone = nullptr;
    // Nodes whose items were added out of order and are not sorted yet. A load adds thousands
    // of types in any order; sorting them once is what inserting each in its place would
    // give, without moving the items after it every time.
    mutable std::vector<ObjectTreeNode*> unsorted;
};

} // namespace moxel
