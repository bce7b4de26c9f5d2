/*
 * Runs the editing of one script action as a sheet of parameter pages and writes the result into
 * the caller's ActionValues. Edit builds an ActionEditor, whose constructor creates the pages and
 * then puts those the action type needs on its sheet; a SheetRunner drives that sheet. PageSheet
 * loads a page when it is first shown, checks and stores it when it is left, and stores the
 * visited pages again on OK. The page objects belong to the editor, while the outer and nested
 * sheets only point to them. One editor-wide record remembers whether the last edit ended through
 * a graphic button.
 */
#include "editor/ActionEditor.h"

#include "datafiles/MessageSink.h"
#include "editor/AppState.h"
#include "refdata/Database.h"
#include "refdata/EntityType.h"
#include "refdata/TextList.h"
#include "refdata/Weapon.h"
#include "scripting/Action.h"
#include "scripting/ActionValues.h"
#include "scripting/RegistryItem.h"
#include "vocabulary/Types.h"

namespace moxel {
namespace {

using K = ParamPageKind;

// The value a list page selects for the record's value: a value outside the table selects
// the first entry.
int ValidOrFirst(int value, int count) {
    // With a count of 3, value 2 stays 2, while 3 and -1 both become 0. AddPages relies on this so
    // that the nested pages it builds first match the entry the list page selects.
    return value >= 0 && value < count ? value : 0;
}

// The single instance is created on the first call and then lives for the rest of the program, so
// every caller in the process shares it.
ActionEditorWideValues& WideValues() {
    static ActionEditorWideValues values;
    return values;
}

} // namespace

ActionEditorWideValues& ActionEditorWide() {
    return WideValues();
}

// Assigns fresh defaults into the existing object instead of replacing it, so references handed
// out earlier by ActionEditorWide stay valid.
void ResetActionEditorWide() {
    WideValues() = ActionEditorWideValues{};
}

// ---- sheet -----------------------------------------------------------------------------

void PageSheet::Begin() {
    // Clearing the flags makes each page load again from the record in this run, even if the same
    // sheet ran before.
    shown.assign(pages.size(), false);
    outcome = Outcome::Running;
    endedByGraphic = false;
    // Stays -1 for a sheet without pages, which makes CurrentPage answer null.
    current = -1;
    if (!pages.empty())
        Show(0);
}

// Null when current is -1 or lies past the end of the page list, so callers test the answer before
// using it.
ParamPage* PageSheet::CurrentPage() const {
    return current >= 0 && static_cast<std::size_t>(current) < pages.size()
               ? pages[static_cast<std::size_t>(current)]
               : nullptr;
}

// Needs an index inside the page list; Begin and SelectPage check that before calling. The page
// being left is not stored here, which is SelectPage's task.
void PageSheet::Show(int index) {
    current = index;
    const std::size_t i = static_cast<std::size_t>(index);
    if (i >= shown.size())
        shown.resize(pages.size(), false);
    // Loading happens only on the first showing in a run. Loading again on each return would
    // replace list choices not yet stored, since SelectPage stores only the fields.
    if (!shown[i]) {
        // Set before Load so that WasShown already answers true for this page while it loads.
        shown[i] = true;
        pages[i]->Load();
    }
}

// Moves to another page, but only if the current one passes its check; a refusal leaves the user
// where they were. Asking for the page already shown succeeds without checking or storing
// anything.
bool PageSheet::SelectPage(int index) {
    if (outcome != Outcome::Running || index < 0 || static_cast<std::size_t>(index) >= pages.size())
        return false;
    if (index == current)
        return true;
    if (ParamPage* page = CurrentPage()) {
        if (!page->Validate())
            return false;
        // Only the fields go into the record on leaving. Choices wait for Ok, or for
        // EntityTypeChosen in the case of the weapon page.
        page->StoreFields();
    }
    Show(index);
    return true;
}

// Ends the run with everything stored, or changes nothing if the current page refuses. A sheet
// without pages has nothing to check and ends at once.
bool PageSheet::Ok() {
    if (outcome != Outcome::Running)
        return false;
    // The current page alone is checked, because each other visited page had to pass Validate in
    // SelectPage before it could be left.
    if (ParamPage* page = CurrentPage(); page && !page->Validate())
        return false;
    // Pages never shown in this run keep what the action put into the record.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // If pages 0 and 2 of three were visited, page 1 is skipped: it was never loaded, so its
        // controls do not reflect the record.
        if (!WasShown(static_cast<int>(i)))
            continue;
        pages[i]->StoreFields();
        pages[i]->StoreChoices();
    }
    outcome = Outcome::Ok;
    return true;
}

// Changes only the outcome, and only while the sheet is running, so a late Cancel cannot overturn
// an OK. Values that pages stored when they were left are not restored here.
void PageSheet::Cancel() {
    if (outcome == Outcome::Running)
        outcome = Outcome::Cancelled;
}

// Lets the current page decide what the button means, then carries it out. True means the press
// ended this sheet with OK; false means it is still running, or was not running to begin with.
bool PageSheet::Press(int buttonId, SheetRunner& runner) {
    ParamPage* page = CurrentPage();
    if (!page || outcome != Outcome::Running)
        return false;
    switch (page->Pressed(buttonId)) {
    case ButtonAction::None:
        return false;
    case ButtonAction::Graphic:
        // The sheet must close with OK before the page learns of the press. If validation fails,
        // the sheet stays open and neither the flag nor GraphicAccepted is reached.
        if (!Ok())
            return false;
        endedByGraphic = true;
        page->GraphicAccepted(buttonId);
        return true;
    case ButtonAction::EditNested: {
        auto* properties = dynamic_cast<PropertiesPage*>(page);
        if (!properties)
            return false;
        // The nested sheet has its own shown flags and outcome but borrows pages owned by the same
        // editor, so both sheets work on one record. The page list is taken at the moment of the
        // press, so it reflects the latest RebuildProperties.
        PageSheet inner(properties->Caption());
        inner.SetPages(properties->NestedPages());
        // Cancelling the nested dialog returns here with the outer sheet still running, so the
        // user can go on editing or choose another type.
        if (!runner.Run(inner) || inner.GetOutcome() != Outcome::Ok)
            return false;
        // The nested dialog's OK closes the whole editor as with OK.
        if (!Ok())
            return false;
        // Passed outward because ActionEditor::Edit looks only at the outer sheet when it decides
        // whether a graphic button ended the edit.
        endedByGraphic = inner.EndedByGraphic();
        return true;
    }
    }
    return false;
}

bool PageSheet::WasShown(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < shown.size() &&
           shown[static_cast<std::size_t>(index)];
}

// ---- editor ----------------------------------------------------------------------------

void ActionEditor::EntityTypeChosen() {
    ParamPage& weapon = Page(ParamPageKind::WeaponList);
    const std::vector<ParamPage*>& shownPages = sheet.Pages();
    for (std::size_t i = 0; i < shownPages.size(); ++i) {
        if (shownPages[i] == &weapon && sheet.WasShown(static_cast<int>(i))) {
            // Brings the weapon currently picked on the page into the record first; otherwise the
            // test below would judge an older choice and the reload would discard the user's pick.
            weapon.StoreChoices();
            // A weapon the new type cannot carry gives way to the type's own, else to the
            // first it can.
            const EntityType* type = values.GetEntityType();
            // A missing weapon counts as unusable, so a type with no weapon chosen also gets a
            // replacement. Without an entity type the weapon is left alone.
            const Weapon* chosen = values.GetWeapon();
            if (type && (!chosen || !chosen->IsUsableBy(type))) {
                const Weapon* own = type->defaultWeapon;
                VectorTextList legal;
                const Database* db = CurrentDatabase();
                // The list is consulted only when the type's own weapon is missing or unusable.
                // Taking the first item depends on FillWeaponList answering true only when it
                // added at least one entry.
                if ((!own || !own->IsUsableBy(type)) && db && db->FillWeaponList(legal, type))
                    own = db->FindWeaponByDisplayName(legal.items.front());
                values.SetWeapon(own);
            }
            // Loads again even when the weapon was kept, because what the page offers can depend
            // on the entity type. Show would not do this for a page already shown.
            weapon.Load();
        }
    }
}

bool ActionEditor::IsEditableType(int actionType) {
    return actionType >= 0 && actionType < kActionTypeCount;
}

// The editor and its pages exist only for this call; what remains is the content of the caller's
// values, the result and the editor-wide flag.
ActionEditResult ActionEditor::Edit(ActionValues& values, int actionType, SheetRunner& runner) {
    // Cleared before the type check, so a refused type does not leave the answer of an earlier
    // edit behind.
    ActionEditorWide().lastEditEndedByGraphic = false;
    if (!IsEditableType(actionType)) {
        ShowMessage("Invalid actiontype for editing", "ActionEditor::Edit()");
        return {};
    }
    ActionEditor editor(values, actionType);
    ActionEditResult result;
    // Both conditions are needed: the runner must report success and the sheet itself must have
    // reached Ok.
    result.accepted =
        runner.Run(editor.Sheet()) && editor.Sheet().GetOutcome() == PageSheet::Outcome::Ok;
    result.endedByGraphic = result.accepted && editor.Sheet().EndedByGraphic();
    if (result.endedByGraphic) {
        AppState& state = TheAppState();
        // The edit mode changes only with a map open; the result and the editor-wide flag report
        // the graphic ending either way.
        if (state.MapOpen())
            state.editMode = EditMode::PointEdit;
    }
    ActionEditorWide().lastEditEndedByGraphic = result.endedByGraphic;
    return result;
}

// Creates the pages whatever the action type, because RebuildProperties may need different ones
// when the user picks another trigger or order. The order counts only for kinds created twice,
// where it fixes the instance number, and for the very first page, which is Page's fallback.
ActionEditor::ActionEditor(ActionValues& values, int actionType)
    : values(values), actionType(actionType), sheet(Types::NameForActionType(actionType)) {
    ActionEditor& e = *this;
    auto add = [this](std::unique_ptr<ParamPage> page) { pages.push_back(std::move(page)); };
    add(std::make_unique<NamePage>(e, true));
    add(std::make_unique<NumberPage>(e));
    add(std::make_unique<TeamPage>(e));
    add(std::make_unique<PositionPage>(e));
    add(std::make_unique<RotationPage>(e));
    add(std::make_unique<RangePage>(e));
    add(std::make_unique<ProbabilityPage>(e));
    add(std::make_unique<SaturationPage>(e));
    add(std::make_unique<TimerPage>(e));
    add(std::make_unique<StatePage>(e));
    add(std::make_unique<TextMessagePage>(e));
    add(std::make_unique<TutorialParametersPage>(e));
    add(std::make_unique<EntityTypeListPage>(e));
    add(std::make_unique<EntityInstanceListPage>(e, true));
    add(std::make_unique<PropTypeListPage>(e));
    add(std::make_unique<WeaponListPage>(e));
    // Enumeration pages share one class and differ in their name table and in the getter and
    // setter through which they reach the record.
    add(std::make_unique<EnumerationPage>(e, K::Behaviour, &Types::BehaviourTypeNames,
                                          &ActionValues::GetBehaviour,
                                          &ActionValues::SetBehaviour));
    add(std::make_unique<EnumerationPage>(e, K::SpawnType, &Types::SpawnTypeNames,
                                          &ActionValues::GetSpawnType,
                                          &ActionValues::SetSpawnType));
    add(std::make_unique<EnumerationPage>(e, K::Force, &Types::ForceTypeNames,
                                          &ActionValues::GetForce, &ActionValues::SetForce));
    add(std::make_unique<EnumerationPage>(e, K::SpecEqList, &Types::SpecEqTypeNames,
                                          &ActionValues::GetSpecEq, &ActionValues::SetSpecEq));
    add(std::make_unique<EnumerationPage>(e, K::SpecEqPositionList, &Types::SpecEqPositionTypeNames,
                                          &ActionValues::GetSpecEqPosition,
                                          &ActionValues::SetSpecEqPosition));
    add(std::make_unique<NameListPage>(e, K::Wave, NameListPage::Source::Audio));
    add(std::make_unique<NameListPage>(e, K::Speaker, NameListPage::Source::Speaker));
    add(std::make_unique<NameListPage>(e, K::SoundTrack, NameListPage::Source::SoundTrack));
    add(std::make_unique<ScriptListPage>(e));
    add(std::make_unique<NamedObjectListPage>(e));
    add(std::make_unique<RebuildingEnumerationPage>(e, K::TriggerTypeList, &Types::TriggerTypeNames,
                                                    &ActionValues::GetTriggerType,
                                                    &ActionValues::SetTriggerType));
    add(std::make_unique<RebuildingEnumerationPage>(e, K::DirectOrder, &Types::DirectOrderTypeNames,
                                                    &ActionValues::GetDirectOrderType,
                                                    &ActionValues::SetDirectOrderType));
    add(std::make_unique<RebuildingEnumerationPage>(
        e, K::FallbackOrder, &Types::FallbackOrderTypeNames, &ActionValues::GetFallbackOrderType,
        &ActionValues::SetFallbackOrderType));
    add(std::make_unique<PropertiesPage>(e));
    add(std::make_unique<WaypointsPage>(e));
    add(std::make_unique<CameraPage>(e));
    // These are the second instances, reached as Page(kind, 1). They let a nested sheet ask for
    // another name or entity while the outer sheet uses the first page of that kind.
    add(std::make_unique<NamePage>(e, false));
    add(std::make_unique<EntityInstanceListPage>(e, false));
    // Must come last: it looks pages up by kind and keeps their addresses. Those stay valid
    // because each page is allocated separately and owned through a pointer.
    AddPages();
}

ActionEditor::~ActionEditor() = default;

// Counts down through the pages of the wanted kind. For Page(Name, 1), the first Name page lowers
// instance to 0 and the second is returned.
ParamPage& ActionEditor::Page(ParamPageKind kind, int instance) {
    for (const auto& page : pages) {
        if (page->Kind() != kind)
            continue;
        if (instance == 0)
            return *page;
        --instance;
    }
    // Every kind has a first instance; a second exists only for Name and Entity Instance.
    return *pages.front();
}

// Chooses the outer sheet's pages for the action type; their order in the list is the page index,
// and the first is the one Begin shows. Pages shared between actions are configured here too,
// before the sheet runs.
void ActionEditor::AddPages() {
    auto p = [this](ParamPageKind kind, int instance = 0) { return &Page(kind, instance); };
    // One named object page serves several registries, so each case that lists it here must also
    // say which kind it offers.
    auto namedObjects = [this](int kind, const char* title) {
        NamedObjects().SetKind(kind, title);
    };
    std::vector<ParamPage*> list;
    switch (actionType) {
    case ActionType::AddDropzone:
        list = {p(K::Name), p(K::Team), p(K::Number), p(K::Position), p(K::Rotation)};
        // There is a single Position page, so each case in this switch that lists it also sets its
        // buttons.
        Position().EnableButtons(false, false);
        break;
    case ActionType::AddEntity:
        list = {p(K::Name),     p(K::EntityTypeList), p(K::Number),    p(K::Team),
                p(K::Position), p(K::Rotation),       p(K::SpawnType), p(K::WeaponList)};
        Position().EnableButtons(false, false);
        break;
    case ActionType::AddPointObjective:
        list = {p(K::Team), p(K::Name), p(K::Position), p(K::TextMessage), p(K::State)};
        Position().EnableButtons(true, false);
        break;
    case ActionType::AddProp:
        list = {p(K::PropTypeList), p(K::Position), p(K::Rotation)};
        Position().EnableButtons(false, false);
        break;
    case ActionType::Camera:
        list = {p(K::Camera)};
        break;
    case ActionType::CompleteObjective:
    case ActionType::RemovePointObjective:
        list = {p(K::NamedObjectList)};
        namedObjects(RegistryKind::PointObjective, "Point Objectives");
        break;
    case ActionType::CountDown:
        list = {p(K::Team), p(K::Timer)};
        break;
    case ActionType::CreateTrigger:
        list = {p(K::Name), p(K::TriggerTypeList), p(K::Properties)};
        // Builds the nested pages for the type already in the record, so that Properties has
        // content even if the user never changes the list.
        RebuildProperties(K::TriggerTypeList,
                          ValidOrFirst(values.GetTriggerType(), kTriggerTypeCount));
        break;
    case ActionType::DestroyTrigger:
        list = {p(K::NamedObjectList)};
        namedObjects(RegistryKind::Trigger, "Triggers");
        break;
    case ActionType::Dropship:
        list = {p(K::Force), p(K::Position), p(K::Rotation)};
        Position().EnableButtons(true, false);
        break;
    case ActionType::EnableDropship:
        list = {p(K::Number), p(K::State)};
        break;
    case ActionType::EnableEntity:
        list = {p(K::State), p(K::EntityInstanceList)};
        break;
    case ActionType::EndMission:
    case ActionType::FailMission:
    case ActionType::SucceedMission:
        list = {p(K::Team)};
        break;
    case ActionType::KillEntity:
    case ActionType::RemoveEntity:
        list = {p(K::EntityInstanceList)};
        break;
    case ActionType::MessageBox:
        list = {p(K::Team), p(K::TextMessage), p(K::Wave), p(K::Speaker), p(K::Timer)};
        break;
    case ActionType::PlayerControl:
        list = {p(K::Team), p(K::State), p(K::EntityInstanceList)};
        break;
    case ActionType::RemoveDropzone:
        list = {p(K::NamedObjectList)};
        namedObjects(RegistryKind::DropZone, "Dropzones");
        break;
    case ActionType::RunScript:
        list = {p(K::ScriptList)};
        break;
    case ActionType::SetBehaviour:
        list = {p(K::EntityInstanceList), p(K::Behaviour)};
        break;
    case ActionType::SetCampaignFlag:
    case ActionType::UnsetCampaignFlag:
        list = {p(K::Name)};
        break;
    case ActionType::SetDirectOrder:
        list = {p(K::EntityInstanceList), p(K::DirectOrder), p(K::Properties)};
        RebuildProperties(K::DirectOrder,
                          ValidOrFirst(values.GetDirectOrderType(), kDirectOrderTypeCount));
        break;
    case ActionType::SetFallbackOrder:
        list = {p(K::EntityInstanceList), p(K::FallbackOrder), p(K::Properties)};
        RebuildProperties(K::FallbackOrder,
                          ValidOrFirst(values.GetFallbackOrderType(), kFallbackOrderTypeCount));
        break;
    case ActionType::SoundTrack:
        list = {p(K::SoundTrack)};
        break;
    case ActionType::TutorialThing:
        list = {p(K::TutorialParameters)};
        break;
    case ActionType::UseSpecEq:
        list = {p(K::EntityInstanceList), p(K::SpecEqList)};
        break;
    case ActionType::UseSpecEqPosition:
        list = {p(K::Position), p(K::SpecEqPositionList), p(K::Force), p(K::Team)};
        Position().EnableButtons(true, false);
        break;
    case ActionType::Multi_AwardScore:
        list = {p(K::Team), p(K::Number)};
        break;
    case ActionType::Multi_FlagZone:
    case ActionType::Multi_ScoreZone:
        list = {p(K::Name), p(K::Range), p(K::Position)};
        Position().EnableButtons(true, false);
        break;
    // A type without a case gets an empty sheet, which loads nothing and accepts OK at once.
    default:
        break;
    }
    const ParamPage* firstInstance = p(K::EntityInstanceList);
    // Always true for CreateTrigger: its outer list lacks the entity page, but nested lists such
    // as EntityEnterArea or WhenKilled use the first instance, and the trigger type can change
    // while the editor is open.
    hasFirstEntityInstance = actionType == ActionType::CreateTrigger;
    for (const ParamPage* page : list)
        if (page == firstInstance)
            hasFirstEntityInstance = true;
    // The scan above has to come first, since the list is moved away here.
    sheet.SetPages(std::move(list));
}

// Replaces the caption and pages of the nested dialog to suit the chosen trigger or order type;
// the record itself is not touched. Types without parameters end with an empty list, which also
// clears the pages of the previous choice.
void ActionEditor::RebuildProperties(ParamPageKind from, int value) {
    auto p = [this](ParamPageKind kind, int instance = 0) { return &Page(kind, instance); };
    PropertiesPage& properties = Properties();
    std::vector<ParamPage*> list;
    if (from == K::TriggerTypeList) {
        properties.SetCaption("CreateTrigger - " + Types::NameForTriggerType(value));
        switch (value) {
        case TriggerType::AnyEntityEnterArea:
            list = {p(K::Position), p(K::Range), p(K::ScriptList)};
            break;
        case TriggerType::CheckCampaignFlagNotSet:
        case TriggerType::CheckCampaignFlagSet:
            // Uses the second Name page because the outer CreateTrigger sheet already holds the
            // first for the trigger's own name.
            list = {p(K::Name, 1), p(K::ScriptList)};
            break;
        case TriggerType::CommandApcEnterArea:
        case TriggerType::TeamEnterArea:
            list = {p(K::Team), p(K::Position), p(K::Range), p(K::ScriptList)};
            break;
        case TriggerType::EntityEnterArea:
            list = {p(K::EntityInstanceList), p(K::Position), p(K::Range), p(K::ScriptList)};
            break;
        case TriggerType::IsTriggered:
            // Changing the shared named object page is possible here because the outer
            // CreateTrigger and SetDirectOrder sheets do not list it.
            NamedObjects().SetKind(RegistryKind::Trigger, "Triggers");
            list = {p(K::Saturation), p(K::NamedObjectList), p(K::ScriptList)};
            break;
        case TriggerType::PlayerSquadInApc:
            list = {p(K::State), p(K::ScriptList)};
            break;
        case TriggerType::Random:
            NamedObjects().SetKind(RegistryKind::Script, "Scripts");
            list = {p(K::Probability), p(K::NamedObjectList)};
            break;
        case TriggerType::Timer:
            list = {p(K::Timer), p(K::ScriptList)};
            break;
        case TriggerType::UnderAttack:
        case TriggerType::WhenKilled:
            list = {p(K::EntityInstanceList), p(K::ScriptList)};
            break;
        case TriggerType::NextButton:
        case TriggerType::Multi_TimeLimit:
            list = {p(K::ScriptList)};
            break;
        default:
            break;
        }
    } else if (from == K::DirectOrder) {
        properties.SetCaption("SetDirectOrder - " + Types::NameForDirectOrderType(value));
        switch (value) {
        case DirectOrderType::Attack:
        case DirectOrderType::Guard:
            NamedObjects().SetKind(RegistryKind::Entity, "Entities");
            list = {p(K::NamedObjectList)};
            break;
        case DirectOrderType::Move:
            list = {p(K::Position)};
            break;
        default:
            break;
        }
    } else if (from == K::FallbackOrder) {
        properties.SetCaption("SetFallbackOrder - " + Types::NameForFallbackOrderType(value));
        switch (value) {
        case FallbackOrderType::StandGround:
            list = {p(K::Position)};
            break;
        case FallbackOrderType::Star:
        case FallbackOrderType::Patrol:
            list = {p(K::Waypoints)};
            break;
        case FallbackOrderType::Scout:
            list = {p(K::Range), p(K::Position)};
            break;
        case FallbackOrderType::Follow:
            // The second entity page is needed because the outer SetFallbackOrder sheet already
            // uses the first; sharing one page would make both selections the same.
            list = {p(K::EntityInstanceList, 1), p(K::Range)};
            break;
        default:
            break;
        }
    }
    properties.SetNestedPages(std::move(list));
}

} // namespace moxel
