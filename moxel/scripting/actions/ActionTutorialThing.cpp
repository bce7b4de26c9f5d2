#include "scripting/actions/ActionTutorialThing.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "scripting/actions/ActionFactory.h"
#include "vocabulary/Types.h"

namespace moxel {

const ActionClassInfo& ActionTutorialThingClass() {
    static const ActionClassInfo info{"ActionTutorialThing", &ActionTutorialThing::Create,
                                      &ActionTutorialThing::CreateFromValues};
    return info;
}

ActionTutorialThing::ActionTutorialThing() : Action(ActionType::TutorialThing) {}

std::unique_ptr<Action> ActionTutorialThing::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionTutorialThing>();
    action->parameters = Record::ReadName(file);
    return action;
}

std::unique_ptr<Action> ActionTutorialThing::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionTutorialThing>();
    action->PutValues(values);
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
    out.Text(parameters);
    return true;
}

} // namespace moxel
