#pragma once
// EnableDropship: makes one of the mission's dropships available or not.

#include "scripting/Action.h"

#include <memory>

namespace moxel {

class ActionEnableDropship : public Action {
public:
    ActionEnableDropship();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    // "EnableDropship (<index>, ENABLE)" or "... DISABLE)".
    std::string GetDescription() const override;
    bool SaveSelf(RecordWriter& out) override;

    std::uint8_t GetDropshipIndex() const { return dropshipIndex; }
    bool IsEnabled() const { return state != 0; }

private:
    std::uint8_t dropshipIndex = 0;
    std::uint8_t state = 1;
};

} // namespace moxel
