/*
 * Turns a type name from a script file, or a type number with the editor's values, into an action
 * of the matching class. Both paths look the type up in one constant table through ActionClassFor
 * and then call one of the two function pointers found there. The table is indexed by the type's
 * number, so its entries must stand in the same order as the action types. AddProp has no class:
 * its record is read as a prop and yields no action. Failures are shown as a message and answered
 * with null.
 */
#include "scripting/actions/ActionFactory.h"

#include "datafiles/MessageSink.h"
#include "scripting/PropObject.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptingUserInterface.h"
#include "scripting/actions/ActionAddDropzone.h"
#include "scripting/actions/ActionAddEntity.h"
#include "scripting/actions/ActionAddPointObjective.h"
#include "scripting/actions/ActionAwardScore.h"
#include "scripting/actions/ActionCamera.h"
#include "scripting/actions/ActionCompleteObjective.h"
#include "scripting/actions/ActionCountDown.h"
#include "scripting/actions/ActionCreateTrigger.h"
#include "scripting/actions/ActionDestroyTrigger.h"
#include "scripting/actions/ActionDropship.h"
#include "scripting/actions/ActionEnableDropship.h"
#include "scripting/actions/ActionEnableEntity.h"
#include "scripting/actions/ActionEndMission.h"
#include "scripting/actions/ActionFailMission.h"
#include "scripting/actions/ActionFlagZone.h"
#include "scripting/actions/ActionKillEntity.h"
#include "scripting/actions/ActionMessageBox.h"
#include "scripting/actions/ActionPlayerControl.h"
#include "scripting/actions/ActionRemoveDropzone.h"
#include "scripting/actions/ActionRemoveEntity.h"
#include "scripting/actions/ActionRemovePointObjective.h"
#include "scripting/actions/ActionRunScript.h"
#include "scripting/actions/ActionScoreZone.h"
#include "scripting/actions/ActionSetBehaviour.h"
#include "scripting/actions/ActionSetCampaignFlag.h"
#include "scripting/actions/ActionSetDirectOrder.h"
#include "scripting/actions/ActionSetFallbackOrder.h"
#include "scripting/actions/ActionSoundTrack.h"
#include "scripting/actions/ActionSucceedMission.h"
#include "scripting/actions/ActionTutorialThing.h"
#include "scripting/actions/ActionUnsetCampaignFlag.h"
#include "scripting/actions/ActionUseSpecEq.h"
#include "scripting/actions/ActionUseSpecEqPosition.h"
#include "vocabulary/Types.h"

#include <array>

namespace moxel {
namespace {

// What CreateFromValues is for most classes: a new action with the class's defaults takes
// the record's values, and is kept whatever PutValues answers.
template <class T> std::unique_ptr<Action> CreateFromValues(const ActionValues& values) {
    // T needs a public default constructor. PutValues may answer false, as ActionEnableEntity does
    // when no entity is set; the caller still gets the action and is not told.
    auto action = std::make_unique<T>();
    action->PutValues(values);
    return action;
}

// Taking the address of T::Create makes the compiler check its signature, so a class whose Create
// takes other parameters cannot be put into the table.
template <class T> constexpr ActionClassInfo ClassOf(const char* className) {
    return {className, &T::Create, &CreateFromValues<T>};
}

// A class that builds its owned object straight from the record.
template <class T> constexpr ActionClassInfo ClassWithOwnCreateFromValues(const char* className) {
    // T::CreateFromValues is the class's own static function, not the template of that name above.
    // Unlike the template, it may answer null.
    return {className, &T::Create, &T::CreateFromValues};
}

// Indexed by ActionType.
constexpr std::array<ActionClassInfo, kActionTypeCount> kClasses = {{
    ClassWithOwnCreateFromValues<ActionAddDropzone>("ActionAddDropzone"),
    ClassWithOwnCreateFromValues<ActionAddEntity>("ActionAddEntity"),
    ClassOf<ActionAddPointObjective>("ActionAddPointObjective"),
    {nullptr, nullptr, nullptr}, // AddProp: read into the prop container
    ClassOf<ActionCamera>("ActionCamera"),
    ClassOf<ActionCompleteObjective>("ActionCompleteObjective"),
    ClassOf<ActionCountDown>("ActionCountDown"),
    ClassOf<ActionCreateTrigger>("ActionCreateTrigger"),
    ClassOf<ActionDestroyTrigger>("ActionDestroyTrigger"),
    ClassOf<ActionDropship>("ActionDropship"),
    ClassOf<ActionEnableDropship>("ActionEnableDropship"),
    ClassOf<ActionEnableEntity>("ActionEnableEntity"),
    ClassOf<ActionEndMission>("ActionEndMission"),
    ClassOf<ActionFailMission>("ActionFailMission"),
    ClassOf<ActionKillEntity>("ActionKillEntity"),
    ClassOf<ActionMessageBox>("ActionMessageBox"),
    ClassOf<ActionPlayerControl>("ActionPlayerControl"),
    ClassOf<ActionRemoveDropzone>("ActionRemoveDropzone"),
    ClassOf<ActionRemoveEntity>("ActionRemoveEntity"),
    ClassOf<ActionRemovePointObjective>("ActionRemovePointObjective"),
    ClassOf<ActionRunScript>("ActionRunScript"),
    ClassOf<ActionSetBehaviour>("ActionSetBehaviour"),
    ClassOf<ActionSetCampaignFlag>("ActionSetCampaignFlag"),
    ClassOf<ActionSetDirectOrder>("ActionSetDirectOrder"),
    ClassOf<ActionSetFallbackOrder>("ActionSetFallbackOrder"),
    ClassOf<ActionSoundTrack>("ActionSoundTrack"),
    ClassOf<ActionSucceedMission>("ActionSucceedMission"),
    ClassOf<ActionTutorialThing>("ActionTutorialThing"),
    ClassOf<ActionUnsetCampaignFlag>("ActionUnsetCampaignFlag"),
    ClassOf<ActionUseSpecEq>("ActionUseSpecEq"),
    ClassOf<ActionUseSpecEqPosition>("ActionUseSpecEqPosition"),
    ClassOf<ActionAwardScore>("ActionAwardScore"),
    ClassOf<ActionFlagZone>("ActionFlagZone"),
    ClassOf<ActionScoreZone>("ActionScoreZone"),
}};

// Consumes one prop record on either path, so that the file stands at the next type line
// afterwards.
void ReadProp(std::FILE* file) {
    if (PropScriptReader* reader = CurrentPropScriptReader()) {
        reader->ReadPropFromScript(file);
        return;
    }
    // No prop container to take it: read it anyway so that its lines are not taken for
    // type lines.
    PropObject prop;
    // The local prop is dropped on return; only the advance of the file position matters.
    prop.Read(file);
}

} // namespace

// The result points into the constant table: it stays valid for the whole run, and the caller must
// not delete it.
const ActionClassInfo* ActionClassFor(int actionType) {
    // Checked before the cast to an unsigned index, where -1 would become a huge number. The upper
    // bound is exclusive: kActionTypeCount itself is already outside.
    if (actionType < 0 || actionType >= kActionTypeCount)
        return nullptr;
    const ActionClassInfo& info = kClasses[static_cast<std::size_t>(actionType)];
    // A null className marks a type in range but without a class, as for AddProp. Entries missing
    // at the end of the table would be zero-filled and so count as having no class too.
    return info.className ? &info : nullptr;
}

std::unique_ptr<Action> CreateAction(const std::string& typeName, std::FILE* file,
                                     const ScriptTexts& texts) {
    const int type = Types::ActionTypeForName(typeName);
    // Has to come before the table lookup: ActionClassFor answers null for AddProp, so a valid
    // prop record would be reported as an invalid type and its lines left unread.
    if (type == ActionType::AddProp) {
        ReadProp(file);
        return nullptr;
    }
    const ActionClassInfo* info = ActionClassFor(type);
    // Nothing has been read from the file at this point, so the parameter lines of an unknown
    // action are still ahead of the caller.
    if (!info) {
        ShowMessage(Record::FillIn("Invalid actiontype encountered: '%s'", typeName));
        return nullptr;
    }
    std::unique_ptr<Action> action = info->create(file, texts);
    if (!action)
        ShowMessage(std::string(info->className) + "::Create(): Failed");
    // Null from this function can mean a prop that was read, an unknown type or a failed Create.
    // The caller cannot tell them apart by the result, and must not take null for the end of the
    // script.
    return action;
}

std::unique_ptr<Action> CreateActionFromValues(int actionType, const ActionValues& values) {
    const ActionClassInfo* info = ActionClassFor(actionType);
    // Unlike in CreateAction, AddProp gets no special path here and ends in this message.
    if (!info) {
        ShowMessage("Illegal action!");
        return nullptr;
    }
    std::unique_ptr<Action> action = info->createFromValues(values);
    // The template CreateFromValues always returns an action, so this message can only come from a
    // class that brings its own CreateFromValues.
    if (!action)
        ShowMessage(std::string(info->className) + "::Create(): Failed");
    return action;
}

} // namespace moxel
