/*
 * Builds the tabs of the action editor from a table of descriptions and moves values between their
 * controls and the ActionValues record. The ParamPage constructor turns a description into live
 * controls, found later by their numbers. Load fills them from the record, the person's acts
 * change them, Validate checks the fields, and StoreFields and StoreChoices write back. The entity
 * lists store at each selection as well, because other pages read the record while the sheet is
 * open. Lists come from the current database and script container, either of which may be absent.
 * A page never ends the sheet itself: Pressed returns a ButtonAction for the caller.
 */
#include "editor/ActionEditorPages.h"

#include "datafiles/MessageSink.h"
#include "editor/ActionEditor.h"
#include "editor/AppState.h"
#include "refdata/Database.h"
#include "refdata/TextList.h"
#include "scripting/ActionValues.h"
#include "scripting/EntityObject.h"
#include "scripting/ScriptContainer.h"
#include "scripting/actions/ActionCamera.h"

#include <cstdlib>

namespace moxel {
namespace {

// Fills a list's entries through the database's and the container's list filling.
class ListFiller : public TextList {
public:
    // Keeps a reference, so the list must outlive the filler. Entries go behind those already
    // there: callers Reset the list first, and the Target Script page puts its own entry in before
    // filling.
    explicit ListFiller(ChoiceList& list) : list(list) {}
    void Append(const std::string& text) override { list.items.push_back(text); }

private:
    ChoiceList& list;
};

// Entries and selection go together, as an old index would point at an unrelated new entry. The
// enabled flag stays as it is.
void Reset(ChoiceList& list) {
    list.items.clear();
    list.selected = -1;
}

// The first entry when nothing else is selected and there is one.
void SelectFirstIfNone(ChoiceList& list) {
    // HasSelection is also false for an index past the end, so a failed lookup of either sort ends
    // at entry 0, or at -1 in an empty list.
    if (!list.HasSelection())
        list.selected = list.items.empty() ? -1 : 0;
}

// The pointer goes into the vector and holds only as long as no control is added; the page
// constructor adds them all.
template <class T> T* Find(std::vector<T>& controls, int id) {
    for (T& c : controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

} // namespace

// ---- descriptions ----------------------------------------------------------------------

namespace {
namespace describe {

// A label has no number and gets no live control, so its words are fixed. A text that changes
// while the page is shown has to be a ControlKind::Text.
PageControl Label(std::string words) {
    PageControl c;
    c.kind = ControlKind::Label;
    c.text = std::move(words);
    return c;
}

PageControl Field(int id, FieldFormat format = FieldFormat::Text) {
    PageControl c;
    c.kind = ControlKind::Field;
    c.id = id;
    c.format = format;
    return c;
}

// Setting `ranged` is what makes CheckField use the two limits; a plain Field leaves it as it was
// and its limits unused.
PageControl Ranged(int id, FieldFormat format, double minimum, double maximum) {
    PageControl c = Field(id, format);
    c.ranged = true;
    c.minimum = minimum;
    c.maximum = maximum;
    return c;
}

// Real numbers from 0 to `maximum`.
PageControl UpTo(int id, double maximum) {
    return Ranged(id, FieldFormat::Float, 0, maximum);
}

// The words are those on a button or beside a check box. Lists take none, and the Text controls
// start empty and are filled by their page.
PageControl Control(ControlKind kind, int id, std::string text = {}) {
    PageControl c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    return c;
}

// Each row is a list of cells, such as "Neutral To All" and "8". Like a label it is only shown and
// gets no live control.
PageControl Notes(std::string group, std::vector<std::vector<std::string>> rows) {
    PageControl c;
    c.kind = ControlKind::Notes;
    c.text = std::move(group);
    c.rows = std::move(rows);
    return c;
}

PageDescription Page(ParamPageKind kind, std::string className, int templateId, std::string title,
                     std::vector<PageControl> controls) {
    return PageDescription{kind, std::move(className), templateId, std::move(title),
                           std::move(controls)};
}

// Most list pages: a label over one drop-down list, the label being the tab title unless
// given.
PageDescription ListPage(ParamPageKind kind, std::string className, int templateId,
                         std::string title, int listId, std::string label = {}) {
    // The label copies the title here, before the next statement moves the title away; the two
    // statements must keep this order. The two Special Equipment pages give a label because their
    // tab titles carry an addition in brackets.
    std::vector<PageControl> controls = {Label(label.empty() ? title : label),
                                         Control(ControlKind::DropDown, listId)};
    return Page(kind, std::move(className), templateId, std::move(title), std::move(controls));
}

} // namespace describe

// The order of the pages is free, since DescriptionOf sorts them by kind, but each kind needs its
// entry or its page would come up without controls. The order of the controls within a page does
// count: the fields are created and checked in it.
std::vector<PageDescription> AllDescriptions() {
    using namespace describe;
    using K = ParamPageKind;
    using F = FieldFormat;
    using C = ControlKind;
    return {
        Page(K::Name, "CParam_Name", 141, "Name", {Label("Name"), Field(NamePage::kEdit)}),
        Page(K::Number, "CParam_Number", 142, "Number",
             {Label("Number"), Field(NumberPage::kEdit, F::SignedInteger)}),
        Page(K::Team, "CParam_Team", 165, "Team",
             {Label("Team"), Ranged(TeamPage::kEdit, F::SignedInteger, -1, 9),
              Notes("", {{"All Teams", "-1", "(Use for AddDropZone, MessageBox, etc)"}}),
              Notes("Single Player Definitions",
                    {{"Belmaris Player", "0", "(Do NOT use for AddEntity)"},
                     {"Vexil Player", "1", "(Do NOT use for AddEntity)"},
                     {"Belmaris AI (Belmaris Player Ally)", "2", "(Use for AddEntity)"},
                     {"Vexil AI (Vexil Player Ally)", "3", "(Use for AddEntity)"},
                     {"Neutral", "4", "(Use for AddEntity)"}}),
              Notes("Multi Player Definitions",
                    {{"Player Teams", "0 - 7"}, {"Neutral To All", "8"}, {"Enemy To All", "9"}})}),
        Page(K::Position, "CParam_Position", 140, "Position",
             {UpTo(PositionPage::kX, 6400), UpTo(PositionPage::kY, 6400),
              UpTo(PositionPage::kZ, 6400), Control(C::Button, PositionPage::kGraphic, "Graphic"),
              Control(C::Button, PositionPage::kFromSelf, "From Self")}),
        Page(K::Rotation, "CParam_Rotation", 155, "Rotation",
             {Label("Rotation (degrees)"), UpTo(RotationPage::kEdit, 360),
              Control(C::Check, RotationPage::kRandom, "Random")}),
        Page(K::Range, "CParam_Range", 158, "Range",
             {Label("Range (metres)"), UpTo(RangePage::kEdit, 6400)}),
        Page(K::Probability, "CParam_Probability", 178, "Probability",
             {Label("Probability (percent)"), UpTo(ProbabilityPage::kEdit, 100)}),
        Page(K::Saturation, "CParam_Saturation", 179, "Saturation",
             {Label("Saturation"), Field(SaturationPage::kEdit, F::UnsignedInteger)}),
        Page(K::Timer, "CParam_Timer", 156, "Timer",
             {Label("Timer (seconds)"), Field(TimerPage::kEdit, F::Float),
              Notes("MessageBox Info",
                    {{"<0", "Disable after audio playback has completed. Will queue."},
                     {"0", "Will abort any playing message and clear the pending message queue. "
                           "Will not disable until another MessageBox executes."},
                     {">0", "Disable after <value> seconds. Will queue."}})}),
        Page(K::State, "CParam_State", 174, "State",
             {Control(C::Check, StatePage::kCheck, "False")}),
        Page(K::TextMessage, "CParam_TextMessage", 148, "Text Message",
             {Label("Text Message"), Field(TextMessagePage::kEdit, F::MultiLineText)}),
        Page(K::TutorialParameters, "CParam_TutorialParameters", 187, "Parameters",
             {Label("Parameter string"), Field(TutorialParametersPage::kEdit)}),
        ListPage(K::EntityTypeList, "CParam_EntityTypeList", 139, "Entity Type",
                 EntityTypeListPage::kList),
        ListPage(K::EntityInstanceList, "CParam_EntityInstanceList", 138, "Entity Instance",
                 EntityInstanceListPage::kList),
        ListPage(K::PropTypeList, "CParam_PropTypeList", 147, "Prop Type", PropTypeListPage::kList),
        ListPage(K::WeaponList, "CParam_WeaponList", 164, "Weapon", WeaponListPage::kList),
        ListPage(K::Behaviour, "CParam_Behaviour", 146, "Behaviour",
                 EnumerationPage::kBehaviourList),
        ListPage(K::SpawnType, "CParam_SpawnType", 143, "Spawn Type",
                 EnumerationPage::kSpawnTypeList),
        ListPage(K::Force, "CParam_Force", 183, "Force", EnumerationPage::kForceList),
        ListPage(K::SpecEqList, "CParam_SpecEqList", 181, "Special Equipment (Self-Affecting)",
                 EnumerationPage::kSpecEqList, "Special Equipment"),
        ListPage(K::SpecEqPositionList, "CParam_SpecEqPositionList", 184,
                 "Special Equipment (Positional)", EnumerationPage::kSpecEqPositionList,
                 "Special Equipment"),
        ListPage(K::Wave, "CParam_Wave", 150, "Audio", NameListPage::kAudioList),
        ListPage(K::Speaker, "CParam_Speaker", 185, "Movie", NameListPage::kSpeakerList),
        ListPage(K::SoundTrack, "CParam_SoundTrack", 186, "SoundTrack",
                 NameListPage::kSoundTrackList),
        ListPage(K::ScriptList, "CParam_ScriptList", 157, "Target Script", ScriptListPage::kList),
        Page(K::NamedObjectList, "CParam_NamedObjectList", 177, "Named Objects",
             {Control(C::Text, NamedObjectListPage::kGroup),
              Control(C::DropDown, NamedObjectListPage::kChoice),
              Control(C::Button, NamedObjectListPage::kAdd, "Add"),
              Control(C::Button, NamedObjectListPage::kRemove, "Remove"), Label("Selected"),
              Control(C::ListBox, NamedObjectListPage::kChosen)}),
        ListPage(K::TriggerTypeList, "CParam_TriggerTypeList", 163, "Trigger Type",
                 EnumerationPage::kTriggerTypeList),
        ListPage(K::DirectOrder, "CParam_DirectOrder", 162, "Direct Order",
                 EnumerationPage::kDirectOrderList),
        ListPage(K::FallbackOrder, "CParam_FallbackOrder", 161, "Fallback Order",
                 EnumerationPage::kFallbackOrderList),
        Page(K::Properties, "CParam_Properties", 160, "Properties",
             {Control(C::Text, PropertiesPage::kCaption),
              Control(C::Text, PropertiesPage::kContents),
              Control(C::Button, PropertiesPage::kEdit, "Edit")}),
        Page(K::Waypoints, "CParam_Waypoints", 159, "Waypoints",
             {Label("Waypoints are placed on the map."),
              Control(C::Button, WaypointsPage::kGraphic, "Graphic")}),
        // The fields in the order they are checked.
        Page(K::Camera, "CParam_Camera", 182, "Camera",
             {UpTo(CameraPage::kTime, 60), UpTo(CameraPage::kRotationOneX, 360),
              UpTo(CameraPage::kRotationOneY, 360), UpTo(CameraPage::kPositionOneX, 6400),
              UpTo(CameraPage::kHeightOne, 512), UpTo(CameraPage::kPositionOneZ, 6400),
              UpTo(CameraPage::kRotationTwoX, 360), UpTo(CameraPage::kRotationTwoY, 360),
              UpTo(CameraPage::kPositionTwoX, 6400), UpTo(CameraPage::kHeightTwo, 512),
              UpTo(CameraPage::kPositionTwoZ, 6400),
              Control(C::Check, CameraPage::kLongWay, "Rotate \"Long Way\""),
              Control(C::Check, CameraPage::kSmooth, "Smooth Movement To First Position"),
              Control(C::Check, CameraPage::kRevert, "Revert To Original Position After Time"),
              Control(C::Button, CameraPage::kGraphicOne, "Graphic"),
              Control(C::Button, CameraPage::kGraphicTwo, "Graphic")}),
    };
}

} // namespace

// The table is built at the first call and lasts until the program ends, so the reference stays
// good. The kind is used as an index without a check and must be below kParamPageKindCount.
const PageDescription& DescriptionOf(ParamPageKind kind) {
    static const std::vector<PageDescription> table = [] {
        std::vector<PageDescription> byKind(kParamPageKindCount);
        for (PageDescription& d : AllDescriptions())
            byKind[static_cast<std::size_t>(d.kind)] = std::move(d);
        return byKind;
    }();
    return table[static_cast<std::size_t>(kind)];
}

// ---- base ------------------------------------------------------------------------------

ParamPage::ParamPage(ActionEditor& editor, ParamPageKind kind)
    : editor(editor), description(DescriptionOf(kind)) {
    // Every control starts enabled, with empty fields, unchecked boxes and lists without entries;
    // the values come with Load. The order of the description is kept, and Validate relies on it.
    for (const PageControl& c : description.controls) {
        switch (c.kind) {
        case ControlKind::Field:
            fields.push_back(EditField{c.id, c.format, c.ranged, c.minimum, c.maximum, "", true});
            break;
        case ControlKind::DropDown:
        case ControlKind::ListBox:
            // Both sorts of list are the same data. Only the description still tells a drop-down
            // list from a list box.
            lists.push_back(ChoiceList{c.id, {}, -1, true});
            break;
        case ControlKind::Check:
            checks.push_back(CheckBox{c.id, c.text, false, true});
            break;
        case ControlKind::Button:
            buttons.push_back(PushButton{c.id, c.text, true});
            break;
        case ControlKind::Text:
            texts.push_back(ShownText{c.id, c.text});
            break;
        case ControlKind::Label:
        case ControlKind::Notes:
            break;
        }
    }
}

// Null for a number the page has no such control for. Handlers that get a number from the window
// test for that; the pages' own code uses the numbers of its description and dereferences at once,
// so a number removed from the description must go from the page's code too.
EditField* ParamPage::Field(int id) {
    return Find(fields, id);
}
ChoiceList* ParamPage::List(int id) {
    return Find(lists, id);
}
CheckBox* ParamPage::Check(int id) {
    return Find(checks, id);
}
PushButton* ParamPage::Button(int id) {
    return Find(buttons, id);
}
ShownText* ParamPage::Text(int id) {
    return Find(texts, id);
}
// Searches by itself because Find takes a vector it may hand out changeable pointers into.
const ShownText* ParamPage::Text(int id) const {
    for (const ShownText& t : texts)
        if (t.id == id)
            return &t;
    return nullptr;
}

// Stops at the first bad field, so the person gets one message at a time: with a bad time and a
// bad second height the Camera page complains about the time only. Disabled fields are checked as
// well.
bool ParamPage::Validate() const {
    for (const EditField& f : fields) {
        if (const std::optional<std::string> message = CheckField(f)) {
            // With the warning icon of the settings dialogs' range messages.
            ShowWarning(*message);
            return false;
        }
    }
    return true;
}

// The text is taken unchecked, so that a half-typed number such as "-" can stand until Validate
// runs.
void ParamPage::TextEdited(int fieldId, const std::string& text) {
    if (EditField* f = Field(fieldId))
        f->text = text;
}

// An index outside the entries becomes "nothing selected": with three entries 2 is kept, while 3
// and -1 both give -1.
void ParamPage::Selected(int listId, int index) {
    if (ChoiceList* l = List(listId))
        l->selected = index >= 0 && static_cast<std::size_t>(index) < l->items.size() ? index : -1;
}

// Flips the box rather than taking a state, so it has to be called exactly once for each click.
void ParamPage::Clicked(int checkId) {
    if (CheckBox* c = Check(checkId))
        c->checked = !c->checked;
}

// For pages without a button that ends the sheet or opens another; None asks nothing of the
// caller.
ButtonAction ParamPage::Pressed(int) {
    return ButtonAction::None;
}

// All pages of an editor share this one record, which is how a choice stored by one page reaches
// another.
ActionValues& ParamPage::Values() const {
    return editor.Values();
}

// ---- edit field pages ------------------------------------------------------------------

NamePage::NamePage(ActionEditor& editor, bool first)
    : ParamPage(editor, ParamPageKind::Name), first(first) {}

// The two instances of this page differ in which of the record's two names they read and write.
void NamePage::Load() {
    Field(kEdit)->text = first ? Values().GetName() : Values().GetSecondName();
}

void NamePage::StoreFields() {
    if (first)
        Values().SetName(Field(kEdit)->text);
    else
        Values().SetSecondName(Field(kEdit)->text);
}

void NamePage::TextEdited(int fieldId, const std::string& text) {
    ParamPage::TextEdited(fieldId, text);
    // Only the first name is tested; the second is kept as typed.
    if (!first || fieldId != kEdit)
        return;
    // A name another entity has is replaced at once by a generated one of the chosen type.
    const ScriptContainer* container = CurrentScriptContainer();
    // The replacement goes into the field alone and reaches the record with StoreFields. The type
    // is read from the record, which is current because the Entity Type page stores each selection
    // at once. Without a container the typed name stands.
    if (container && !container->IsEntityNameFree(text, Values().GetEditedEntity()))
        Field(kEdit)->text = container->UniqueEntityName(Values().GetEntityType());
}

NumberPage::NumberPage(ActionEditor& editor) : SingleFieldPage(editor, ParamPageKind::Number) {}
void NumberPage::Load() {
    TheField().text = FormatFieldInteger(Values().GetNumber());
}
void NumberPage::StoreFields() {
    // The text must have passed Validate: FieldInteger turns one that is no number into 0, and
    // that 0 would end up in the record.
    Values().SetNumber(static_cast<std::int32_t>(FieldInteger(TheField())));
}

TeamPage::TeamPage(ActionEditor& editor) : SingleFieldPage(editor, ParamPageKind::Team) {}
void TeamPage::Load() {
    TheField().text = FormatFieldInteger(Values().GetTeam());
}
void TeamPage::StoreFields() {
    // The description limits the field to -1..9, so a checked value fits the 32 bits.
    Values().SetTeam(static_cast<std::int32_t>(FieldInteger(TheField())));
}

RangePage::RangePage(ActionEditor& editor) : SingleFieldPage(editor, ParamPageKind::Range) {}
void RangePage::Load() {
    TheField().text = FormatFieldFloat(Values().GetRange());
}
void RangePage::StoreFields() {
    // A field left alone gives back the very float it was loaded from, as FormatFieldFloat writes
    // enough digits for that. Opening and accepting the page therefore does not make the value
    // drift.
    Values().SetRange(FieldFloat(TheField()));
}

ProbabilityPage::ProbabilityPage(ActionEditor& editor)
    : SingleFieldPage(editor, ParamPageKind::Probability) {}
void ProbabilityPage::Load() {
    TheField().text = FormatFieldFloat(Values().GetProbability());
}
void ProbabilityPage::StoreFields() {
    // The record holds the percentage as shown: 50 is stored as 50, not as 0.5.
    Values().SetProbability(FieldFloat(TheField()));
}

SaturationPage::SaturationPage(ActionEditor& editor)
    : SingleFieldPage(editor, ParamPageKind::Saturation) {}
void SaturationPage::Load() {
    TheField().text = FormatFieldInteger(Values().GetSaturation());
}
void SaturationPage::StoreFields() {
    Values().SetSaturation(static_cast<std::int32_t>(FieldInteger(TheField())));
}

TimerPage::TimerPage(ActionEditor& editor) : SingleFieldPage(editor, ParamPageKind::Timer) {}
// The field has no range, since a negative time has a meaning of its own; the notes on the page
// give it for a MessageBox.
void TimerPage::Load() {
    TheField().text = FormatFieldFloat(Values().GetTimer());
}
void TimerPage::StoreFields() {
    Values().SetTimer(FieldFloat(TheField()));
}

TextMessagePage::TextMessagePage(ActionEditor& editor)
    : SingleFieldPage(editor, ParamPageKind::TextMessage) {}
// The record holds line breaks in the game's form, the field as line feeds. "One~|Two" is shown on
// two lines and, left alone, is stored as "One~|Two" again.
void TextMessagePage::Load() {
    // Inside this class ShownText names the page's own function, which hides the control struct of
    // the same name.
    TheField().text = ShownText(Values().GetText());
}
void TextMessagePage::StoreFields() {
    Values().SetText(StoredText(TheField().text));
}

// Only the pair "~|" becomes a line break. A "~" or "|" standing alone is shown as it is, so
// "a~b|c" comes through unchanged.
std::string TextMessagePage::ShownText(const std::string& stored) {
    std::string shown;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // The length is tested before the next character is read, so that a "~" at the very end is
        // taken as an ordinary character.
        if (stored[i] == '~' && i + 1 < stored.size() && stored[i + 1] == '|') {
            shown += '\n';
            // Steps over the "|" of the pair, which would otherwise be shown at the start of the
            // new line.
            ++i;
        } else {
            shown += stored[i];
        }
    }
    return shown;
}

std::string TextMessagePage::StoredText(const std::string& shown) {
    // A line break is a carriage return and a line feed to the game: "~" and "|". The field
    // breaks lines with a line feed alone.
    std::string stored;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const char c = shown[i];
        // The pair has to be tested before the single characters: taken one by one, a carriage
        // return and a line feed would give "~~|" instead of "~|".
        if (c == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') {
            stored += "~|";
            ++i;
        } else if (c == '\r') {
            stored += '~';
        } else if (c == '\n') {
            stored += "~|";
        } else {
            stored += c;
        }
    }
    return stored;
}

TutorialParametersPage::TutorialParametersPage(ActionEditor& editor)
    : SingleFieldPage(editor, ParamPageKind::TutorialParameters) {}
void TutorialParametersPage::Load() {
    TheField().text = Values().GetParameterString();
}
void TutorialParametersPage::StoreFields() {
    // Taken over as typed, without the "~|" exchange of the Text Message page.
    Values().SetParameterString(TheField().text);
}

PositionPage::PositionPage(ActionEditor& editor) : ParamPage(editor, ParamPageKind::Position) {}

void PositionPage::Load() {
    const GroundPoint p = Values().GetPosition();
    Field(kX)->text = FormatFieldFloat(p.x);
    Field(kY)->text = FormatFieldFloat(p.y);
    Field(kZ)->text = FormatFieldFloat(p.z);
}

void PositionPage::StoreFields() {
    Values().SetPosition(
        GroundPoint{FieldFloat(*Field(kX)), FieldFloat(*Field(kY)), FieldFloat(*Field(kZ))});
}

// The enabled flags are tested here too, so a press on a disabled button does nothing, whatever
// the window lets through. "From Self" changes the fields only; the record gets the position with
// StoreFields.
ButtonAction PositionPage::Pressed(int buttonId) {
    if (buttonId == kGraphic && Button(kGraphic)->enabled)
        return ButtonAction::Graphic;
    if (buttonId == kFromSelf && Button(kFromSelf)->enabled) {
        // This is the record's first entity, which the Entity Instance page keeps current at every
        // selection. Without one the fields stay as they are.
        if (const EntityObject* self = Values().GetEntity()) {
            const GroundPoint p = self->GetWorldPosition();
            Field(kX)->text = FormatFieldFloat(p.x);
            Field(kY)->text = FormatFieldFloat(p.y);
            Field(kZ)->text = FormatFieldFloat(p.z);
        }
    }
    return ButtonAction::None;
}

// The button's number is not needed, as this page has a single "Graphic" button.
void PositionPage::GraphicAccepted(int) {
    // The points are placed on the map; the fields do not count.
    Values().SetPositionGiven(false);
}

// Sets both buttons at once, so a caller has to pass the wanted state of each, the unchanged one
// included.
void PositionPage::EnableButtons(bool graphic, bool fromSelf) {
    Button(kGraphic)->enabled = graphic;
    Button(kFromSelf)->enabled = fromSelf;
}

RotationPage::RotationPage(ActionEditor& editor) : ParamPage(editor, ParamPageKind::Rotation) {}

// No new number is drawn here. With the random flag already on, the field shows the record's
// rotation and is merely disabled.
void RotationPage::Load() {
    const bool random = TheAppState().randomRotation;
    EditField& f = *Field(kEdit);
    f.text = FormatFieldFloat(Values().GetRotation());
    f.enabled = !random;
    Check(kRandom)->checked = random;
}

void RotationPage::StoreFields() {
    // Stores the field whether it is enabled or not, so with "Random" on the number drawn at the
    // click is the one that counts.
    Values().SetRotation(FieldFloat(*Field(kEdit)));
}

// Leaves out the base class's flip: the flag in the application state is the one that counts and
// the box only copies it. The flag changes with the click, not with StoreFields.
void RotationPage::Clicked(int checkId) {
    if (checkId != kRandom)
        return;
    bool& random = TheAppState().randomRotation;
    random = !random;
    Check(kRandom)->checked = random;
    EditField& f = *Field(kEdit);
    f.enabled = !random;
    // The remainder gives 0 to 359, which lies within the field's 0 to 360; a draw of 725 becomes
    // 5. Switching "Random" off keeps the last number and lets the person edit it.
    if (random)
        f.text = FormatFieldInteger(std::rand() % 360);
}

StatePage::StatePage(ActionEditor& editor) : ParamPage(editor, ParamPageKind::State) {}

// The words beside the box repeat its state, so whatever changes the state has to change the words
// with it.
void StatePage::Load() {
    CheckBox& c = *Check(kCheck);
    c.checked = Values().GetState();
    c.text = c.checked ? "True" : "False";
}

void StatePage::StoreFields() {
    Values().SetState(Check(kCheck)->checked);
}

void StatePage::Clicked(int checkId) {
    // The flip has to come first: the words are taken from the new state, and set earlier they
    // would name the old one.
    ParamPage::Clicked(checkId);
    CheckBox& c = *Check(kCheck);
    c.text = c.checked ? "True" : "False";
}

CameraPage::CameraPage(ActionEditor& editor) : ParamPage(editor, ParamPageKind::Camera) {}

// The y of each position is its height and goes to a height field with a limit of its own, 512
// instead of the 6400 for x and z.
void CameraPage::Load() {
    const CameraValues& c = Values().GetCamera();
    Field(kTime)->text = FormatFieldFloat(c.time);
    Field(kRotationOneX)->text = FormatFieldFloat(c.rotationOneX);
    Field(kRotationOneY)->text = FormatFieldFloat(c.rotationOneY);
    Field(kPositionOneX)->text = FormatFieldFloat(c.positionOne.x);
    Field(kHeightOne)->text = FormatFieldFloat(c.positionOne.y);
    Field(kPositionOneZ)->text = FormatFieldFloat(c.positionOne.z);
    Field(kRotationTwoX)->text = FormatFieldFloat(c.rotationTwoX);
    Field(kRotationTwoY)->text = FormatFieldFloat(c.rotationTwoY);
    Field(kPositionTwoX)->text = FormatFieldFloat(c.positionTwo.x);
    Field(kHeightTwo)->text = FormatFieldFloat(c.positionTwo.y);
    Field(kPositionTwoZ)->text = FormatFieldFloat(c.positionTwo.z);
    Check(kLongWay)->checked = c.positiveRotation;
    Check(kSmooth)->checked = c.smoothMovement;
    Check(kRevert)->checked = c.revertToPosition;
}

void CameraPage::StoreFields() {
    // Starts from the record's values rather than empty ones, so that anything in CameraValues
    // without a control on this page is kept.
    CameraValues c = Values().GetCamera();
    c.time = FieldFloat(*Field(kTime));
    c.rotationOneX = FieldFloat(*Field(kRotationOneX));
    c.rotationOneY = FieldFloat(*Field(kRotationOneY));
    // The order is x, height, z, as GroundPoint takes y in the middle.
    c.positionOne = GroundPoint{FieldFloat(*Field(kPositionOneX)), FieldFloat(*Field(kHeightOne)),
                                FieldFloat(*Field(kPositionOneZ))};
    c.rotationTwoX = FieldFloat(*Field(kRotationTwoX));
    c.rotationTwoY = FieldFloat(*Field(kRotationTwoY));
    c.positionTwo = GroundPoint{FieldFloat(*Field(kPositionTwoX)), FieldFloat(*Field(kHeightTwo)),
                                FieldFloat(*Field(kPositionTwoZ))};
    c.positiveRotation = Check(kLongWay)->checked;
    c.smoothMovement = Check(kSmooth)->checked;
    c.revertToPosition = Check(kRevert)->checked;
    Values().SetCamera(c);
}

// Both buttons end the sheet in the same way. Which of the two it was matters only in
// GraphicAccepted, which gets the number again.
ButtonAction CameraPage::Pressed(int buttonId) {
    return buttonId == kGraphicOne || buttonId == kGraphicTwo ? ButtonAction::Graphic
                                                              : ButtonAction::None;
}

void CameraPage::GraphicAccepted(int buttonId) {
    // Map point editing then works on the second setting; the first button asks for the
    // first one again.
    if (buttonId == kGraphicTwo)
        RequestCameraPositionTwo();
    else
        ResetCameraPositionTwoRequest();
}

// ---- list pages ------------------------------------------------------------------------

EntityTypeListPage::EntityTypeListPage(ActionEditor& editor)
    : ParamPage(editor, ParamPageKind::EntityTypeList) {}

void EntityTypeListPage::Load() {
    ChoiceList& l = *List(kList);
    Reset(l);
    if (const Database* db = CurrentDatabase()) {
        ListFiller filler(l);
        db->FillEntityTypeList(filler);
        // Takes the database's index as the position in the list, so FillEntityTypeList has to
        // list the types in the order IndexOfEntityType counts them. The prop type and entity
        // instance pages rest on the same agreement.
        l.selected = db->IndexOfEntityType(Values().GetEntityType());
    }
    // Changes the list only. The record keeps its old type until StoreChoices runs, even though
    // the first entry is already shown as chosen.
    SelectFirstIfNone(l);
}

// The way back goes by description, not by position. Without a database the record's type is
// cleared.
void EntityTypeListPage::StoreChoices() {
    const Database* db = CurrentDatabase();
    Values().SetEntityType(db ? db->FindEntityTypeByDescription(List(kList)->SelectedText())
                              : nullptr);
}

void EntityTypeListPage::Selected(int listId, int index) {
    // The order matters: the selection first, as StoreChoices reads it, then the record, then the
    // other pages.
    ParamPage::Selected(listId, index);
    // The Name page generates its names from the chosen type, the Weapon page lists its
    // weapons.
    StoreChoices();
    // The record must hold the new type by now, because WeaponListPage::Load takes the type from
    // there.
    Editor().EntityTypeChosen();
}

EntityInstanceListPage::EntityInstanceListPage(ActionEditor& editor, bool first)
    : ParamPage(editor, ParamPageKind::EntityInstanceList), first(first) {}

// The first and the second instance differ only in the entity they stand for. Value and SetValue
// hide that, so Load and StoreChoices serve both.
EntityObject* EntityInstanceListPage::Value() const {
    return first ? Values().GetEntity() : Values().GetSecondEntity();
}

void EntityInstanceListPage::SetValue(EntityObject* entity) {
    if (first)
        Values().SetEntity(entity);
    else
        Values().SetSecondEntity(entity);
}

void EntityInstanceListPage::Load() {
    ChoiceList& l = *List(kList);
    Reset(l);
    if (const ScriptContainer* container = CurrentScriptContainer()) {
        ListFiller filler(l);
        container->FillNameList(RegistryKind::Entity, filler);
        l.selected = container->IndexOf(RegistryKind::Entity, Value());
    }
    SelectFirstIfNone(l);
}

// The entity is looked up by its name. Without a container the record's entity is cleared.
void EntityInstanceListPage::StoreChoices() {
    const ScriptContainer* container = CurrentScriptContainer();
    SetValue(container ? container->FindEntity(List(kList)->SelectedText()) : nullptr);
}

void EntityInstanceListPage::Selected(int listId, int index) {
    ParamPage::Selected(listId, index);
    // "From Self" and the Weapon page ask for the chosen entity.
    StoreChoices();
}

PropTypeListPage::PropTypeListPage(ActionEditor& editor)
    : ParamPage(editor, ParamPageKind::PropTypeList) {}

void PropTypeListPage::Load() {
    ChoiceList& l = *List(kList);
    Reset(l);
    if (const Database* db = CurrentDatabase()) {
        ListFiller filler(l);
        db->FillPropTypeList(filler);
        l.selected = db->IndexOfPropType(Values().GetPropType());
    }
    SelectFirstIfNone(l);
}

// This page does not store at each selection as the entity lists do, so a new choice reaches the
// record only through here.
void PropTypeListPage::StoreChoices() {
    const Database* db = CurrentDatabase();
    Values().SetPropType(db ? db->FindPropTypeByDescription(List(kList)->SelectedText()) : nullptr);
}

WeaponListPage::WeaponListPage(ActionEditor& editor)
    : ParamPage(editor, ParamPageKind::WeaponList) {}

void WeaponListPage::Load() {
    ChoiceList& l = *List(kList);
    Reset(l);
    // Load can run again on the same page, when another entity type is chosen. What the branch
    // without weapons set the last time has to be undone first, or the list would stay disabled.
    l.enabled = true;
    noneAvailable = false;
    // The entity of the Entity Instance page stands for the carrier only where that page is
    // part of the edit; otherwise (AddEntity) the chosen type does.
    const EntityObject* self =
        Editor().HasFirstEntityInstancePage() ? Values().GetEntity() : nullptr;
    // The entity's own type goes first; the type chosen in the record counts only when no entity
    // stands for the carrier.
    const EntityType* type = self ? self->GetEntityType() : Values().GetEntityType();
    // The message does not end the loading: the list is still filled, with a null type, and the
    // result decides what is shown.
    if (!self && !type)
        ShowMessage("No EntityData object available to determine legal weapons!");
    const Database* db = CurrentDatabase();
    ListFiller filler(l);
    if (!db || !db->FillWeaponList(filler, type)) {
        // Drops anything the filling may have added before it failed, so that the notice is the
        // only entry.
        Reset(l);
        l.items.push_back("no weapons available");
        l.selected = 0;
        l.enabled = false;
        // Tells StoreChoices that the selected entry is a notice and not the name of a weapon.
        noneAvailable = true;
        return;
    }
    // The answer is taken as it is. Unlike the other database lists, this one does not fall back
    // to its first entry.
    l.selected = db->IndexOfWeaponFor(Values().GetWeapon(), type);
}

// With no weapon on offer the record's weapon is cleared, so a weapon chosen for an earlier type
// does not stay behind.
void WeaponListPage::StoreChoices() {
    const Database* db = CurrentDatabase();
    if (noneAvailable || !db) {
        Values().SetWeapon(nullptr);
        return;
    }
    Values().SetWeapon(db->FindWeaponByDisplayName(List(kList)->SelectedText()));
}

// One class serves all pages that choose from a fixed table of names: `names` delivers the table,
// and `getter` and `setter` are the record's members for the value. The value is the position in
// the table, so the order of the names is part of what is stored.
EnumerationPage::EnumerationPage(ActionEditor& editor, ParamPageKind kind, Names names,
                                 Getter getter, Setter setter)
    : ParamPage(editor, kind), names(names), getter(getter), setter(setter) {}

void EnumerationPage::Load() {
    // Needs no number, because the pages using this class are described with exactly one list.
    ChoiceList& l = Lists().front();
    Reset(l);
    for (const char* name : names())
        l.items.push_back(name);
    // A value outside the table selects the first entry.
    const int value = (Values().*getter)();
    // The sign is tested before the conversion, as a negative value turned into std::size_t would
    // be huge. With five names 4 is kept, while 5 and -1 give -1 and then, through
    // SelectFirstIfNone, entry 0.
    l.selected = value >= 0 && static_cast<std::size_t>(value) < l.items.size() ? value : -1;
    SelectFirstIfNone(l);
}

// 0 stands in when nothing is selected, which is also the value of the first entry.
int EnumerationPage::SelectedValue() {
    const ChoiceList& l = Lists().front();
    return l.HasSelection() ? l.selected : 0;
}

// A value outside the table is not kept: Load shows the first entry for it, and storing writes
// that entry's 0.
void EnumerationPage::StoreChoices() {
    (Values().*setter)(SelectedValue());
}

// The list has to be loaded first, since SelectedValue reads it. The Properties page then fits the
// shown type from the start, also where the record's value was outside the table and entry 0 took
// its place.
void RebuildingEnumerationPage::Load() {
    EnumerationPage::Load();
    Editor().RebuildProperties(Kind(), SelectedValue());
}

void RebuildingEnumerationPage::Selected(int listId, int index) {
    EnumerationPage::Selected(listId, index);
    // The value is handed over because the record still holds the old one: a selection on these
    // pages is stored only with StoreChoices. The kind tells the editor which of its lists has
    // changed.
    Editor().RebuildProperties(Kind(), SelectedValue());
}

NameListPage::NameListPage(ActionEditor& editor, ParamPageKind kind, Source source)
    : ParamPage(editor, kind), source(source) {}

// Together with SetValue this is the only place that ties a source to its text in the record; a
// new source needs a case in both and its list in Load.
std::string NameListPage::Value() const {
    const ActionValues& v = Values();
    switch (source) {
    case Source::Audio:
        return v.GetSound();
    case Source::Speaker:
        return v.GetSpeaker();
    case Source::SoundTrack:
        return v.GetSoundTrack();
    }
    return {};
}

void NameListPage::SetValue(const std::string& text) {
    switch (source) {
    case Source::Audio:
        Values().SetSound(text);
        break;
    case Source::Speaker:
        Values().SetSpeaker(text);
        break;
    case Source::SoundTrack:
        Values().SetSoundTrack(text);
        break;
    }
}

void NameListPage::Load() {
    ChoiceList& l = Lists().front();
    Reset(l);
    if (const Database* db = CurrentDatabase()) {
        ListFiller filler(l);
        if (source == Source::Audio)
            db->FillVoiceFileList(filler);
        else if (source == Source::Speaker)
            db->FillSpeakerMovieList(filler);
        else
            db->FillSoundtrackList(filler);
    }
    // Read after the filling, and looked up among the names just listed. A name they do not hold
    // leaves the list without a selection on purpose, so no first entry is chosen here.
    const std::string value = Value();
    if (source != Source::Audio) {
        // The entry for "none" comes last, behind the names. With four names it is entry 4 of
        // five, which is what size minus one gives for an empty value. Audio has no such entry.
        l.items.push_back(kNoneEntry);
        l.selected = value.empty() ? static_cast<int>(l.items.size()) - 1 : l.IndexOf(value);
    } else {
        l.selected = l.IndexOf(value);
    }
}

void NameListPage::StoreChoices() {
    const ChoiceList& l = Lists().front();
    // Nothing is selected only for a name the lists do not hold (data missing from this
    // game directory); the action keeps it rather than losing it to an OK.
    if (!l.HasSelection())
        return;
    const std::string text = l.SelectedText();
    // "None" is kept in the record as an empty text, which Load turns back into that entry. For
    // audio the text is always a name, even if it reads the same.
    SetValue(source != Source::Audio && text == kNoneEntry ? std::string() : text);
}

ScriptListPage::ScriptListPage(ActionEditor& editor)
    : ParamPage(editor, ParamPageKind::ScriptList) {}

void ScriptListPage::Load() {
    ChoiceList& l = *List(kList);
    Reset(l);
    // Has to be added before the filling, because every script's position is counted from behind
    // it.
    l.items.push_back(kNoScript);
    l.selected = 0;
    if (const ScriptContainer* container = CurrentScriptContainer()) {
        ListFiller filler(l);
        container->FillScriptList(filler);
        // The entry for no script shifts the others by one: the container's script 2 is entry 3 of
        // the list. A script that is not found leaves entry 0 selected.
        if (const int index = container->IndexOfScript(Values().GetScript()); index >= 0)
            l.selected = index + 1;
    }
}

void ScriptListPage::StoreChoices() {
    const ChoiceList& l = *List(kList);
    const ScriptContainer* container = CurrentScriptContainer();
    // By position, so that a script that happens to be named "<no script>" stays reachable.
    if (!container || !l.HasSelection() || l.selected == 0) {
        Values().SetScript(nullptr);
        return;
    }
    Values().SetScript(container->FindScript(l.SelectedText()));
}

NamedObjectListPage::NamedObjectListPage(ActionEditor& editor)
    : ParamPage(editor, ParamPageKind::NamedObjectList) {}

// Must come before Load, which lists the objects of this kind; the lists already filled are not
// touched here. StoreChoices later writes the same kind into the record.
void NamedObjectListPage::SetKind(int registryKind, std::string title) {
    kind = registryKind;
    Text(kGroup)->text = std::move(title);
}

void NamedObjectListPage::Load() {
    ChoiceList& choice = *List(kChoice);
    ChoiceList& chosen = *List(kChosen);
    Reset(choice);
    Reset(chosen);
    // `entries` and the items of `chosen` run in parallel, the object and its name at the same
    // position. Every change has to be made to both, as Pressed removes by position.
    entries.clear();
    const ScriptContainer* container = CurrentScriptContainer();
    if (!container)
        return;
    ListFiller filler(choice);
    container->FillNameList(kind, filler);
    const ActionEditorWideValues& wide = ActionEditorWide();
    // Offers the object added last once more, also from an earlier edit. If it has been deleted or
    // renamed since, IndexOf gives -1 and the first entry is selected instead.
    if (wide.lastAddedKind == kind)
        choice.selected = choice.IndexOf(wide.lastAddedName);
    SelectFirstIfNone(choice);
    // The record's list is of this page only when it is of the page's kind (a trigger that
    // turns from IsTriggered to Random starts with an empty list of scripts).
    if (Values().GetNamedObjectKind() == kind) {
        for (RegistryItem* item : Values().GetNamedObjects()) {
            // A null is left out of both lists, so they stay in step, and it is gone from the
            // record after the next StoreChoices.
            if (!item)
                continue;
            entries.push_back(item);
            chosen.items.push_back(item->GetName());
        }
    }
}

// List and kind are written together because Load accepts the record's list only under its own
// kind.
void NamedObjectListPage::StoreChoices() {
    Values().SetNamedObjects(entries);
    Values().SetNamedObjectKind(kind);
}

// Add and Remove work on the page's own lists; the record sees the result only through
// StoreChoices. An object may be added more than once and is then listed as often.
ButtonAction NamedObjectListPage::Pressed(int buttonId) {
    ChoiceList& choice = *List(kChoice);
    ChoiceList& chosen = *List(kChosen);
    const ScriptContainer* container = CurrentScriptContainer();
    if (buttonId == kAdd && container && choice.HasSelection()) {
        // By position: names need not be unique among triggers and objectives.
        const auto& registry = container->Registry(kind);
        const std::size_t index = static_cast<std::size_t>(choice.selected);
        // The registry may no longer match the list filled in Load, so the object at that position
        // counts only if it still has the shown name; otherwise the name alone decides. With two
        // triggers called "Gate" at 1 and 3, selecting entry 3 adds the second one, where a search
        // by name could give the first.
        RegistryItem* item =
            index < registry.size() && registry[index]->GetName() == choice.SelectedText()
                ? registry[index]
                : container->FindByName(kind, choice.SelectedText());
        if (item) {
            // Remembered at once and outside the record, so the next Named Objects page of this
            // kind starts with this object.
            ActionEditorWideValues& wide = ActionEditorWide();
            wide.lastAddedKind = kind;
            wide.lastAddedName = item->GetName();
            entries.push_back(item);
            chosen.items.push_back(item->GetName());
        }
    } else if (buttonId == kRemove && chosen.HasSelection()) {
        // Read once before anything is removed, since the same position has to go from both lists.
        const std::size_t index = static_cast<std::size_t>(chosen.selected);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
        chosen.items.erase(chosen.items.begin() + static_cast<std::ptrdiff_t>(index));
        // Nothing stays selected, so pressing Remove again does nothing until another entry is
        // chosen.
        chosen.selected = -1;
    }
    return ButtonAction::None;
}

// ---- pages with a button only ----------------------------------------------------------

PropertiesPage::PropertiesPage(ActionEditor& editor)
    : ParamPage(editor, ParamPageKind::Properties) {}

// The pages are only pointed to; the editor owns them. The titles are joined in the order of the
// tabs, so the pages Name and Team show as "Name, Team", and an empty list clears the text.
void PropertiesPage::SetNestedPages(std::vector<ParamPage*> list) {
    pages = std::move(list);
    std::string titles;
    for (const ParamPage* page : pages)
        titles += (titles.empty() ? "" : ", ") + page->Title();
    Text(kContents)->text = titles;
}

// Only asks for the nested dialog. Running it takes a SheetRunner, which a page does not have.
ButtonAction PropertiesPage::Pressed(int buttonId) {
    return buttonId == kEdit ? ButtonAction::EditNested : ButtonAction::None;
}

WaypointsPage::WaypointsPage(ActionEditor& editor) : ParamPage(editor, ParamPageKind::Waypoints) {}

// The page has no values to type or choose; its button ends the sheet so that the map can take
// over.
ButtonAction WaypointsPage::Pressed(int buttonId) {
    return buttonId == kGraphic ? ButtonAction::Graphic : ButtonAction::None;
}

} // namespace moxel
