#pragma once
// UseSpecEq: an entity uses a piece of self-affecting special equipment. The entity is named
// in the file and tied after all scripts are read.

#include "scripting/actions/EntityAction.h"

#include <memory>
#include <string>

namespace moxel {

class ActionUseSpecEq : public EntityAction {
public:
    ActionUseSpecEq();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool SaveSelf(RecordWriter& out) override;

    std::int32_t GetSpecEq() const { return specEq; }

private:
    std::int32_t specEq = 0;
};

} // namespace moxel
