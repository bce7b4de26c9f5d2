/*
 * Stores one parameter string and passes it on as it is between file, editor and record. Nothing
 * here parses or checks its content, so the functions that move it have no way to fail and return
 * true.
 */
#include "scripting/actions/ActionTutorialThing.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionTutorialThing::ActionTutorialThing() : Action(ActionType::TutorialThing) {}

std::unique_ptr<Action> ActionTutorialThing::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionTutorialThing>();
    action->parameters = Record::ReadName(file);
    return action;
}

bool ActionTutorialThing::PutValues(const ActionValues& values) {
    parameters = values.GetParameterString();
    return true;
}

bool ActionTutorialThing::GetValues(ActionValues& values) const {
    values.SetParameterString(parameters);
    return true;
}

std::string ActionTutorialThing::GetDescription() const {
    return TypeName() + " (" + parameters + ")";
}

bool ActionTutorialThing::SaveSelf(RecordWriter& out) {
    out.Comment("parameter string");
    // Unlike the target of RunScript, an empty string gets no substitute text here.
    out.Text(parameters);
    return true;
}

} // namespace moxel
