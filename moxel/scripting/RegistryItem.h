#pragma once
// Things that scripts name: triggers, point objectives, scripts, drop zones and entities. The
// script container keeps one registry of each kind so that names read from a file can be
// turned into references and the parameter pages can list what may be chosen.

#include <string>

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

} // namespace moxel
