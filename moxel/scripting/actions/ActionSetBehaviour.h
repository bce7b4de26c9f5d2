#pragma once
// SetBehaviour: gives an entity a behaviour (normal, aggressive, chicken). The entity is
// named in the file and tied after all scripts are read.

#include "scripting/actions/EntityAction.h"

#include <memory>
#include <string>

namespace moxel {

class ActionSetBehaviour : public EntityAction {
public:
    ActionSetBehaviour();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool SaveSelf(RecordWriter& out) override;

    std::int32_t GetBehaviour() const { return behaviour; }

private:
    std::int32_t behaviour = 0;
};

} // namespace moxel
