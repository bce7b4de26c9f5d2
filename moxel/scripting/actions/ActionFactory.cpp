#include "scripting/actions/ActionFactory.h"

#include "datafiles/MessageSink.h"
#include "scripting/PropObject.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptingUserInterface.h"
#include "vocabulary/Types.h"

#include <array>

namespace moxel {
namespace {

using ClassFunction = const ActionClassInfo& (*)();

// Indexed by ActionType.
constexpr std::array<ClassFunction, kActionTypeCount> kClasses = {
    &ActionAddDropzoneClass,
    &ActionAddEntityClass,
    &ActionAddPointObjectiveClass,
    nullptr, // AddProp: read into the prop container
    &ActionCameraClass,
    &ActionCompleteObjectiveClass,
    &ActionCountDownClass,
    &ActionCreateTriggerClass,
    &ActionDestroyTriggerClass,
    &ActionDropshipClass,
    &ActionEnableDropshipClass,
    &ActionEnableEntityClass,
    &ActionEndMissionClass,
    &ActionFailMissionClass,
    &ActionKillEntityClass,
    &ActionMessageBoxClass,
    &ActionPlayerControlClass,
    &ActionRemoveDropzoneClass,
    &ActionRemoveEntityClass,
    &ActionRemovePointObjectiveClass,
    &ActionRunScriptClass,
    &ActionSetBehaviourClass,
    &ActionSetCampaignFlagClass,
    &ActionSetDirectOrderClass,
    &ActionSetFallbackOrderClass,
    &ActionSoundTrackClass,
    &ActionSucceedMissionClass,
    &ActionTutorialThingClass,
    &ActionUnsetCampaignFlagClass,
    &ActionUseSpecEqClass,
    &ActionUseSpecEqPositionClass,
    &ActionAwardScoreClass,
    &ActionFlagZoneClass,
    &ActionScoreZoneClass,
};

void ReadProp(std::FILE* file) {
    if (PropScriptReader* reader = CurrentPropScriptReader()) {
        reader->ReadPropFromScript(file);
        return;
    }
    // No prop container to take it: read it anyway so that its lines are not taken for
    // type lines.
    PropObject prop;
    prop.Read(file);
}

} // namespace

const ActionClassInfo* ActionClassFor(int actionType) {
    if (actionType < 0 || actionType >= kActionTypeCount)
        return nullptr;
    const ClassFunction f = kClasses[static_cast<std::size_t>(actionType)];
    return f ? &f() : nullptr;
}

bool IsActionClassAvailable(int actionType) {
    const ActionClassInfo* info = ActionClassFor(actionType);
    return info && info->create && info->createFromValues;
}

std::unique_ptr<Action> CreateAction(const std::string& typeName, std::FILE* file,
                                     const ScriptTexts& texts) {
    const int type = Types::ActionTypeForName(typeName);
    if (type == ActionType::AddProp) {
        ReadProp(file);
        return nullptr;
    }
    const ActionClassInfo* info = ActionClassFor(type);
    if (!info || !info->create) {
        ShowMessage(Record::FillIn("Invalid actiontype encountered: '%s'", typeName));
        return nullptr;
    }
    std::unique_ptr<Action> action = info->create(file, texts);
    if (!action)
        ShowMessage(std::string(info->className) + "::Create(): Failed");
    return action;
}

std::unique_ptr<Action> CreateActionFromValues(int actionType, const ActionValues& values) {
    const ActionClassInfo* info = ActionClassFor(actionType);
    if (!info || !info->createFromValues) {
        ShowMessage("Illegal action!");
        return nullptr;
    }
    std::unique_ptr<Action> action = info->createFromValues(values);
    if (!action)
        ShowMessage(std::string(info->className) + "::Create(): Failed");
    return action;
}

} // namespace moxel
