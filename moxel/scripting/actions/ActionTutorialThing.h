#pragma once
// TutorialThing: hands a parameter string to the game's tutorial logic; the editor only
// stores it.

#include "scripting/Action.h"

#include <memory>
#include <string>

namespace moxel {

class ActionTutorialThing : public Action {
public:
    ActionTutorialThing();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool SaveSelf(RecordWriter& out) override;

    const std::string& GetParameterString() const { return parameters; }

private:
    std::string parameters;
};

} // namespace moxel
