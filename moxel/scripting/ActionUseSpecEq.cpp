/*
 * Holds an entity together with a SpecEq type. A record gives only the entity's name, so Create
 * has to be followed by TiePointers, which looks the entity up by that name; CreateFromValues
 * takes the pointer straight from the editor's record instead. Saving and describing work from the
 * pointer, with the name read from the file as the fallback.
 */
#include "scripting/ActionUseSpecEq.h"

#include "scripting/ActionFactory.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/RecordIO.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {

const ActionClassInfo& ActionUseSpecEqClass() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const ActionClassInfo info{"ActionUseSpecEq", &ActionUseSpecEq::Create,
                                      &ActionUseSpecEq::CreateFromValues};
    return info;
}

ActionUseSpecEq::ActionUseSpecEq() : Action(ActionType::UseSpecEq) {}

std::unique_ptr<Action> ActionUseSpecEq::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionUseSpecEq>();
    // The two reads follow the order in which SaveSelf writes: entity name first, then SpecEq
    // name.
    action->entityName = Record::ReadText(file);
    // Names of older game versions are converted here, with their messages.
    action->specEq = Types::SpecEqTypeForName(Record::ReadText(file));
    return action;
}

std::unique_ptr<Action> ActionUseSpecEq::CreateFromValues(const ActionValues& values) {
    auto action = std::make_unique<ActionUseSpecEq>();
    action->PutValues(values);
    return action;
}

bool ActionUseSpecEq::PutValues(const ActionValues& values) {
    // A null entity is stored as well; the result only reports it, and CreateFromValues hands back
    // the action either way.
    entity = values.GetEntity();
    specEq = values.GetSpecEq();
    return entity != nullptr;
}

bool ActionUseSpecEq::GetValues(ActionValues& values) const {
    values.SetEntity(entity);
    values.SetSpecEq(specEq);
    return true;
}

std::string ActionUseSpecEq::GetDescription() const {
    return TypeName() + " (" + (entity ? entity->GetName() : entityName) + ", " +
           Types::NameForSpecEqType(specEq) + ")";
}

bool ActionUseSpecEq::TiePointers() {
    entity = FindCurrentEntity(entityName);
    return entity != nullptr;
}

bool ActionUseSpecEq::ReleaseMissionObject(const MissionObject* object) {
    return ReleaseReference(entity, object);
}

void ActionUseSpecEq::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    Redirect(entity, from, to);
}

bool ActionUseSpecEq::SaveSelf(RecordWriter& out) {
    out.Comment("entity");
    out.Reference(entity, entityName);
    out.Comment("speceq");
    out.Text(Types::NameForSpecEqType(specEq));
    return true;
}

} // namespace moxel
