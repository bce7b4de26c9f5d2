#pragma once
// EnableEntity: switches an entity on or off.

#include "scripting/actions/EntityAction.h"

#include <memory>
#include <string>

namespace moxel {

class ActionEnableEntity : public EntityAction {
public:
    ActionEnableEntity();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    // False when the record names no entity.
    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    // "EnableEntity (ENABLE, <entity>)" or "(DISABLE, ...".
    std::string GetDescription() const override;
    bool SaveSelf(RecordWriter& out) override;

    bool IsEnabled() const { return state != 0; }

private:
    std::uint8_t state = 1;
};

} // namespace moxel
