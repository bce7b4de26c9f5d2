/*
 * Pairs an entity reference with a kind of equipment, held as a number and stored by name. Create
 * and SaveSelf go through the record in the same order, entity first.
 */
#include "scripting/actions/ActionUseSpecEq.h"

#include "scripting/ActionValues.h"
#include "scripting/RecordIO.h"
#include "vocabulary/Types.h"

namespace moxel {

ActionUseSpecEq::ActionUseSpecEq() : EntityAction(ActionType::UseSpecEq) {}

std::unique_ptr<Action> ActionUseSpecEq::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionUseSpecEq>();
    action->entity.Read(file);
    // Names of older game versions are converted here, with their messages.
    action->specEq = Types::SpecEqTypeForName(Record::ReadText(file));
    return action;
}

bool ActionUseSpecEq::PutValues(const ActionValues& values) {
    entity.Set(values.GetEntity());
    specEq = values.GetSpecEq();
    // An action without an entity is reported as false, though the equipment is stored all the
    // same.
    return entity.Get() != nullptr;
}

bool ActionUseSpecEq::GetValues(ActionValues& values) const {
    values.SetEntity(entity.Get());
    values.SetSpecEq(specEq);
    return true;
}

std::string ActionUseSpecEq::GetDescription() const {
    return TypeName() + " (" + entity.ShownName() + ", " + Types::NameForSpecEqType(specEq) + ")";
}

bool ActionUseSpecEq::SaveSelf(RecordWriter& out) {
    out.Comment("entity");
    entity.Save(out);
    out.Comment("speceq");
    // The name is made from the number, so an old name converted on reading is saved as the
    // current one.
    out.Text(Types::NameForSpecEqType(specEq));
    return true;
}

} // namespace moxel
