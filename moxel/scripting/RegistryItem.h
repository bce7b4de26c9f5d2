#pragma once
// Things that scripts name: triggers, point objectives, scripts, drop zones and entities. The
// script container keeps one registry of each kind so that names read from a file can be
// turned into references and the parameter pages can list what may be chosen.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace moxel {

namespace RegistryKind {
enum Value : int { Trigger = 0, PointObjective = 1, Script = 2, DropZone = 3, Entity = 4 };
}
inline constexpr int kRegistryKindCount = 5;

class RegistryItem {
public:
    virtual ~RegistryItem() = default;
    // Registry look-ups compare this name exactly.
    virtual const std::string& GetName() const = 0;
};

// A trigger or a point objective: only a name, owned and registered by its action.
class NamedItem : public RegistryItem {
public:
    NamedItem() = default;
    explicit NamedItem(std::string itemName) : name(std::move(itemName)) {}
    const std::string& GetName() const override { return name; }
    void SetName(const std::string& text) { name = text; }

private:
    std::string name;
};

// Removes every occurrence of `item` from a list of references; the number removed. The
// release operations of the actions with lists decide from it and the list what follows.
template <class T, class U> std::size_t RemoveEvery(std::vector<T*>& list, const U* item) {
    const auto end =
        std::remove_if(list.begin(), list.end(), [item](const T* entry) { return entry == item; });
    const auto removed = static_cast<std::size_t>(list.end() - end);
    list.erase(end, list.end());
    return removed;
}

// For an action that cannot do without its one reference: when `item` is what `reference`
// points at, the reference is cleared (the action goes now; until then it must not point at
// the item) and the result is true.
template <class T, class U> bool ReleaseReference(T*& reference, const U* item) {
    if (item == nullptr || item != reference)
        return false;
    reference = nullptr;
    return true;
}

// For ReplaceReference: a reference to `from`, or every occurrence of it in a list, points at
// `to` (of the same kind) instead.
template <class T> void Redirect(T*& reference, const RegistryItem* from, RegistryItem* to) {
    if (reference != nullptr && static_cast<const RegistryItem*>(reference) == from)
        reference = static_cast<T*>(to);
}
template <class T>
void RedirectEvery(std::vector<T*>& list, const RegistryItem* from, RegistryItem* to) {
    for (T*& entry : list)
        Redirect(entry, from, to);
}

} // namespace moxel
