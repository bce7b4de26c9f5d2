/*
 * Reads, edits, ties, draws and saves one trigger whose set of fields depends on triggerType.
 * Create reads the type first and then that type's fields, keeping scripts, entities and triggers
 * as names. TiePointers turns the names into pointers afterwards, while the editor sets the
 * pointers directly through PutValues. The switches in Create, PutValues, GetValues and SaveSelf
 * must agree on the fields of a type. The release, forget and replace methods update the pointers
 * when their targets go or are exchanged.
 */
#include "scripting/actions/ActionCreateTrigger.h"

#include "datafiles/CLocale.h"
#include "datafiles/MessageSink.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/RecordIO.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "vocabulary/Types.h"

namespace moxel {
namespace {

constexpr const char* kNoScript = "<no script>";

// The types that use the area; GetValues fills in position and range for these after its switch.
bool HasArea(std::int32_t type) {
    return type == TriggerType::AnyEntityEnterArea || type == TriggerType::CommandApcEnterArea ||
           type == TriggerType::EntityEnterArea || type == TriggerType::TeamEnterArea;
}

// The types that need an entity. Only for these can TiePointers fail, and only these can return
// true from ReleaseMissionObject. EntityEnterArea belongs to the area types as well.
bool HasEntity(std::int32_t type) {
    return type == TriggerType::EntityEnterArea || type == TriggerType::UnderAttack ||
           type == TriggerType::WhenKilled;
}

// Only a file that ends early gives an empty name. A trigger is never left out of the file
// for want of one, since other actions name it: the placeholder is written instead and,
// like any missing entity, fails the tie when the file is read again.
std::string ReadEntityName(std::FILE* file) {
    std::string name = Record::ReadText(file);
    return name.empty() ? std::string(kNoneText) : name;
}

} // namespace

ActionCreateTrigger::ActionCreateTrigger()
    : Action(ActionType::CreateTrigger), trigger(std::make_unique<NamedItem>()) {
    // Registered before Create or PutValues has given it a name. The registry is handed the
    // object's address, which stays the same when the name changes.
    if (ScriptContainer* container = CurrentScriptContainer())
        container->Register(RegistryKind::Trigger, trigger.get());
}

ActionCreateTrigger::~ActionCreateTrigger() {
    // Runs before the members are destroyed, so the trigger is still alive when it is taken out of
    // the registry.
    if (ScriptContainer* container = CurrentScriptContainer())
        container->Unregister(RegistryKind::Trigger, trigger.get());
}

std::unique_ptr<Action> ActionCreateTrigger::Create(std::FILE* file, const ScriptTexts& /*texts*/) {
    auto action = std::make_unique<ActionCreateTrigger>();
    ActionCreateTrigger& a = *action;
    // What follows the target script depends on this type, so it has to be known before the
    // switch.
    a.triggerType = Types::TriggerTypeForName(Record::ReadText(file));
    a.trigger->SetName(Record::ReadName(file));
    // "<no script>" is kept as read: it simply finds no script.
    a.targetScriptName = Record::ReadText(file);
    switch (a.triggerType) {
    case TriggerType::CheckCampaignFlagNotSet:
    case TriggerType::CheckCampaignFlagSet:
        a.campaignFlag = Record::ReadName(file);
        break;
    case TriggerType::CommandApcEnterArea:
    case TriggerType::TeamEnterArea:
        a.team = Record::ReadInt8(file);
        a.area.ReadPointWithRange(file);
        break;
    case TriggerType::EntityEnterArea:
        a.entity.SetNameRead(ReadEntityName(file));
        a.area.ReadPointWithRange(file);
        break;
    case TriggerType::AnyEntityEnterArea:
        a.area.ReadPointWithRange(file);
        break;
    case TriggerType::IsTriggered:
        a.saturation = Record::ReadInt(file);
        // The inner ReadInt runs first and gives the number of names to read. The names stay as
        // text until TiePointers, since a trigger named here may stand further on in the file.
        a.names = Record::ReadTexts(file, Record::ReadInt(file));
        break;
    case TriggerType::PlayerSquadInApc:
        // INSIDE becomes 1 and OUTSIDE 0; any other word brings the message and counts as INSIDE.
        a.state = Record::ReadFlag(file, {"INSIDE"}, {"OUTSIDE"}, true,
                                   "ActionCreateTrigger::Create(): Invalid state value read for "
                                   "TRIG_PlayerSquadInApc: %s\nValid values are INSIDE, "
                                   "OUTSIDE.\nSetting INSIDE.")
                      ? 1
                      : 0;
        break;
    case TriggerType::Random:
        a.probability = Record::ReadFloat(file);
        a.names = Record::ReadTexts(file, Record::ReadInt(file));
        break;
    case TriggerType::Timer:
        a.timer = Record::ReadFloat(file);
        break;
    case TriggerType::UnderAttack:
    case TriggerType::WhenKilled:
        a.entity.SetNameRead(ReadEntityName(file));
        break;
    default: // NextButton, Multi_TimeLimit and unknown types have nothing more
        break;
    }
    return action;
}

void ActionCreateTrigger::PutArea(const ActionValues& values) {
    // A position placed on the map (the page left through "Graphic") is kept; the range
    // counts either way. Without a point yet, the record's position gives one to move.
    PositionObject* p = area.FirstPoint();
    if (values.GetPositionGiven() || !p) {
        area.Clear();
        area.Append(values.GetPosition(), values.GetRange());
    } else {
        p->SetRadius(values.GetRange());
    }
}

// Lowers the value but does not raise it: with three references a saturation of 5 becomes 3, while
// 2 stays 2 and no message appears. SaveSelf calls it as well because a file may give a saturation
// above its own list length, and TiePointers corrects just for names it could not find.
void ActionCreateTrigger::LimitSaturation(const char* operation) {
    const int length = static_cast<int>(references.size());
    if (saturation <= length)
        return;
    ShowMessage(std::string("ActionCreateTrigger::") + operation +
                FormatC("(): TRIG_IsTriggered had saturation %d for listlength %d\nSetting "
                        "saturation to max value.\nPlease report this error to ostrey.",
                        saturation, length));
    saturation = length;
}

bool ActionCreateTrigger::PutValues(const ActionValues& values) {
    triggerType = values.GetTriggerType();
    trigger->SetName(values.GetName());
    targetScript = values.GetScript();
    // "<no script>" chosen in the editor is a choice, not a tie that failed.
    targetScriptName.clear();
    switch (triggerType) {
    case TriggerType::CheckCampaignFlagNotSet:
    case TriggerType::CheckCampaignFlagSet:
        campaignFlag = values.GetSecondName();
        break;
    case TriggerType::CommandApcEnterArea:
    case TriggerType::TeamEnterArea:
        team = static_cast<std::int8_t>(values.GetTeam());
        PutArea(values);
        break;
    case TriggerType::EntityEnterArea:
        entity.Set(values.GetEntity());
        PutArea(values);
        break;
    case TriggerType::AnyEntityEnterArea:
        PutArea(values);
        break;
    case TriggerType::IsTriggered:
        saturation = values.GetSaturation();
        // Cleared first because the list may still hold scripts from a time as Random; a record
        // with another kind of objects leaves it empty.
        references.clear();
        if (values.GetNamedObjectKind() == RegistryKind::Trigger)
            references = values.GetNamedObjects();
        // Has to follow the new list, whose length is the limit.
        LimitSaturation("PutValues");
        break;
    case TriggerType::PlayerSquadInApc:
        state = values.GetState() ? 1 : 0;
        break;
    case TriggerType::Random:
        probability = values.GetProbability();
        references.clear();
        if (values.GetNamedObjectKind() == RegistryKind::Script)
            references = values.GetNamedObjects();
        break;
    case TriggerType::Timer:
        timer = values.GetTimer();
        break;
    case TriggerType::UnderAttack:
    case TriggerType::WhenKilled:
        entity.Set(values.GetEntity());
        break;
    default:
        break;
    }
    return true;
}

bool ActionCreateTrigger::GetValues(ActionValues& values) const {
    values.SetTriggerType(triggerType);
    values.SetName(trigger->GetName());
    values.SetScript(targetScript);
    switch (triggerType) {
    case TriggerType::CheckCampaignFlagNotSet:
    case TriggerType::CheckCampaignFlagSet:
        values.SetSecondName(campaignFlag);
        break;
    case TriggerType::CommandApcEnterArea:
    case TriggerType::TeamEnterArea:
        values.SetTeam(team);
        break;
    case TriggerType::EntityEnterArea:
    case TriggerType::UnderAttack:
    case TriggerType::WhenKilled:
        values.SetEntity(entity.Get());
        break;
    case TriggerType::IsTriggered:
        values.SetSaturation(saturation);
        values.SetNamedObjectKind(RegistryKind::Trigger);
        values.SetNamedObjects(references);
        break;
    case TriggerType::PlayerSquadInApc:
        values.SetState(state != 0);
        break;
    case TriggerType::Random:
        values.SetProbability(probability);
        values.SetNamedObjectKind(RegistryKind::Script);
        values.SetNamedObjects(references);
        break;
    case TriggerType::Timer:
        values.SetTimer(timer);
        break;
    default:
        break;
    }
    // Without a point the record's position and range are left as they were.
    if (HasArea(triggerType))
        if (const PositionObject* p = area.FirstPoint()) {
            values.SetPosition(p->GetWorldPosition());
            values.SetRange(p->GetRadius());
        }
    return true;
}

// A tied script gives its current name, so a renamed script is followed. A name from the file that
// found no script is kept, so that saving does not lose it. With neither, the placeholder stands.
std::string ActionCreateTrigger::TargetText() const {
    if (targetScript)
        return targetScript->GetName();
    return targetScriptName.empty() ? std::string(kNoScript) : targetScriptName;
}

std::string ActionCreateTrigger::GetDescription() const {
    return TypeName() + " (" + trigger->GetName() + ") -> " + TargetText();
}

bool ActionCreateTrigger::TiePointers() {
    const ScriptContainer* container = CurrentScriptContainer();
    // Without a container nothing can be looked up. That counts as a failure only for the types
    // that need an entity.
    if (!container)
        return !HasEntity(triggerType);
    // Null when no script has the name; targetScriptName is left as it is, so TargetText can still
    // give it.
    targetScript = container->FindScript(targetScriptName);
    if (HasEntity(triggerType))
        return entity.Tie();
    if (triggerType == TriggerType::IsTriggered) {
        references.clear();
        // Each missing name also lowers the saturation by one, but not below 0. With saturation 3
        // and names A, B and C of which B is missing, two references remain and the saturation
        // becomes 2.
        for (const std::string& name : names) {
            if (RegistryItem* item = container->FindTrigger(name)) {
                references.push_back(item);
                continue;
            }
            if (saturation > 0)
                --saturation;
            ShowMessage("ActionCreateTrigger::TiePointers(): TRIG_IsTriggered couldn't find "
                        "trigger named " +
                        name +
                        FormatC(".\nIgnoring this trigger name and adjusting saturation to %d",
                                saturation));
        }
    } else if (triggerType == TriggerType::Random) {
        // A missing script just shortens the list here; the probability does not change.
        references = container->FindAllByName(
            RegistryKind::Script, names,
            "ActionCreateTrigger::TiePointers(): TRIG_Random couldn't find trigger named "
            "'%s',\nwill not reference this trigger");
    }
    return true;
}

bool ActionCreateTrigger::ReleaseTriggerOrObjective(const RegistryItem* item) {
    // Whatever the type, no reference may outlive its trigger; only an IsTriggered trigger
    // goes when the last one goes.
    if (RemoveEvery(references, item) == 0 || triggerType != TriggerType::IsTriggered)
        return false;
    // When one of three triggers goes, a saturation of 3 comes down to 2, while a saturation of 1
    // stays. This happens without a message, unlike in LimitSaturation.
    if (saturation > static_cast<std::int32_t>(references.size()))
        saturation = static_cast<std::int32_t>(references.size());
    return references.empty();
}

// The release stands first in the condition because && would skip it after a failed type test, and
// the pointer would stay.
bool ActionCreateTrigger::ReleaseMissionObject(const MissionObject* object) {
    // An entity kept from an earlier type must not outlive its object either.
    return entity.Release(object) && HasEntity(triggerType);
}

void ActionCreateTrigger::ForgetScript(const Script* script) {
    // The name is cleared along with the pointer; otherwise TargetText would fall back to the name
    // read from the file and SaveSelf would write a script that is gone.
    if (targetScript == script) {
        targetScript = nullptr;
        targetScriptName.clear();
    }
    // Drops the script from the list of a Random trigger. Nothing is returned, so the caller is
    // not told when the list becomes empty.
    RemoveEvery(references, script);
}

void ActionCreateTrigger::ReplaceReference(const RegistryItem* from, RegistryItem* to) {
    entity.Replace(from, to);
    Redirect(targetScript, from, to);
    RedirectEvery(references, from, to);
}

bool ActionCreateTrigger::SaveSelf(RecordWriter& out) {
    out.Comment("trigger type");
    // These values, and those in each case below, stand in the order in which Create reads them; a
    // change on one side needs the same change on the other.
    out.Text(Types::NameForTriggerType(triggerType));
    out.Comment("trigger name");
    out.Text(trigger->GetName());
    out.Comment("target script");
    out.Text(TargetText(), kNoScript);
    switch (triggerType) {
    case TriggerType::CheckCampaignFlagNotSet:
    case TriggerType::CheckCampaignFlagSet:
        out.Comment("campaign flag");
        out.Text(campaignFlag);
        break;
    case TriggerType::CommandApcEnterArea:
    case TriggerType::TeamEnterArea:
        out.Comment("team");
        out.Int(team);
        area.WritePointWithRange(out);
        break;
    case TriggerType::EntityEnterArea:
        out.Comment("entity");
        entity.Save(out);
        area.WritePointWithRange(out);
        break;
    case TriggerType::AnyEntityEnterArea:
        area.WritePointWithRange(out);
        break;
    case TriggerType::IsTriggered:
        // Must come before the value is written, to keep the file from holding a saturation above
        // the number of triggers listed below it.
        LimitSaturation("SaveSelf");
        out.Comment("saturation");
        out.Int(saturation);
        out.Comment("number of triggers");
        // Counts the tied references, not the names read, so names that found no trigger are gone
        // after a save.
        out.Int(static_cast<int>(references.size()));
        out.Comment("triggers");
        for (const RegistryItem* item : references)
            out.Text(item->GetName());
        break;
    case TriggerType::PlayerSquadInApc:
        out.Comment("state (inside / outside)");
        out.Flag(state != 0, "INSIDE", "OUTSIDE");
        break;
    case TriggerType::Random:
        out.Comment("probability");
        out.Float(probability);
        out.Comment("number of scripts");
        out.Int(static_cast<int>(references.size()));
        out.Comment("scripts");
        for (const RegistryItem* item : references)
            out.Text(item->GetName());
        break;
    case TriggerType::Timer:
        out.Comment("timer");
        out.Float(timer);
        break;
    case TriggerType::UnderAttack:
    case TriggerType::WhenKilled:
        out.Comment("entity");
        entity.Save(out);
        break;
    default:
        break;
    }
    out.EmptyLine();
    return true;
}

void ActionCreateTrigger::Draw(bool dimmed, const ObjectView& view) const {
    const std::string& name = trigger->GetName();
    switch (triggerType) {
    case TriggerType::AnyEntityEnterArea:
        area.Draw(name + " (AnyEntityArea)", dimmed, view);
        break;
    case TriggerType::CommandApcEnterArea:
        area.Draw(FormatC("%s (Team %d Command APC Area)", name.c_str(), team), dimmed, view);
        break;
    case TriggerType::TeamEnterArea:
        area.Draw(FormatC("%s (Team %d Area)", name.c_str(), team), dimmed, view);
        break;
    case TriggerType::EntityEnterArea: {
        const PointList::DrawResult drawn = area.Draw(name + " (EntityArea)", dimmed, view);
        // The line joins the entity to the first point of the area, so it needs both an area that
        // was drawn and a tied entity.
        if (drawn.drawn && entity.Get())
            view.DrawLine(view.ToScreen(entity.Get()->GetMapPosition()), drawn.firstScreen,
                          dimmed ? DimmedColour() : ScriptColour(255, 0, 255));
        break;
    }
    default:
        break;
    }
}

} // namespace moxel
