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
    explicit ListFiller(ChoiceList& list) : list(list) {}
    void Append(const std::string& text) override { list.items.push_back(text); }

private:
    ChoiceList& list;
};

void Reset(ChoiceList& list) {
    list.items.clear();
    list.selected = -1;
}

// The first entry when nothing else is selected and there is one.
void SelectFirstIfNone(ChoiceList& list) {
    if (!list.HasSelection())
        list.selected = list.items.empty() ? -1 : 0;
}

template <class T> T* Find(std::vector<T>& controls, int id) {
    for (T& c : controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

} // namespace

// ---- base ------------------------------------------------------------------------------

ParamPage::ParamPage(ActionEditor& editor, ParamPageKind kind, int templateId, std::string title)
    : editor(editor), kind(kind), templateId(templateId), title(std::move(title)) {}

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

bool ParamPage::Validate() const {
    for (const EditField& f : fields) {
        if (const std::optional<std::string> message = CheckField(f)) {
            ShowMessage(*message);
            return false;
        }
    }
    return true;
}

void ParamPage::TextEdited(int fieldId, const std::string& text) {
    if (EditField* f = Field(fieldId))
        f->text = text;
}

void ParamPage::Selected(int listId, int index) {
    if (ChoiceList* l = List(listId))
        l->selected = index >= 0 && static_cast<std::size_t>(index) < l->items.size() ? index : -1;
}

void ParamPage::Clicked(int checkId) {
    if (CheckBox* c = Check(checkId))
        c->checked = !c->checked;
}

ButtonAction ParamPage::Pressed(int) {
    return ButtonAction::None;
}

ActionValues& ParamPage::Values() const {
    return editor.Values();
}

EditField& ParamPage::AddField(int id, FieldFormat format) {
    EditField f;
    f.id = id;
    f.format = format;
    fields.push_back(f);
    return fields.back();
}

EditField& ParamPage::AddRangedField(int id, double minimum, double maximum) {
    EditField& f = AddField(id, FieldFormat::Float);
    f.ranged = true;
    f.minimum = minimum;
    f.maximum = maximum;
    return f;
}

ChoiceList& ParamPage::AddList(int id) {
    ChoiceList l;
    l.id = id;
    lists.push_back(l);
    return lists.back();
}

CheckBox& ParamPage::AddCheck(int id, std::string text) {
    CheckBox c;
    c.id = id;
    c.text = std::move(text);
    checks.push_back(c);
    return checks.back();
}

PushButton& ParamPage::AddButton(int id, std::string text) {
    PushButton b;
    b.id = id;
    b.text = std::move(text);
    buttons.push_back(b);
    return buttons.back();
}

// ---- edit field pages ------------------------------------------------------------------

NamePage::NamePage(ActionEditor& editor, bool first)
    : ParamPage(editor, ParamPageKind::Name, 141, "Name"), first(first) {
    AddField(kEdit, FieldFormat::Text);
}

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
    if (!first || fieldId != kEdit)
        return;
    // A name another entity has is replaced at once by a generated one of the chosen type.
    const ScriptContainer* container = CurrentScriptContainer();
    if (container && !container->IsEntityNameFree(text, Values().GetEditedEntity()))
        Field(kEdit)->text = container->UniqueEntityName(Values().GetEntityType());
}

SingleFieldPage::SingleFieldPage(ActionEditor& editor, ParamPageKind kind, int templateId,
                                 std::string title, int fieldId)
    : ParamPage(editor, kind, templateId, std::move(title)) {
    AddField(fieldId, FieldFormat::Text);
}

NumberPage::NumberPage(ActionEditor& editor)
    : SingleFieldPage(editor, ParamPageKind::Number, 142, "Number", kEdit) {
    TheField().format = FieldFormat::SignedInteger;
}
void NumberPage::Load() {
    TheField().text = FormatFieldInteger(Values().GetNumber());
}
void NumberPage::StoreFields() {
    Values().SetNumber(static_cast<std::int32_t>(FieldInteger(TheField())));
}

TeamPage::TeamPage(ActionEditor& editor)
    : SingleFieldPage(editor, ParamPageKind::Team, 165, "Team", kEdit) {
    EditField& f = TheField();
    f.format = FieldFormat::SignedInteger;
    f.ranged = true;
    f.minimum = -1;
    f.maximum = 9;
}
void TeamPage::Load() {
    TheField().text = FormatFieldInteger(Values().GetTeam());
}
void TeamPage::StoreFields() {
    Values().SetTeam(static_cast<std::int32_t>(FieldInteger(TheField())));
}

RangePage::RangePage(ActionEditor& editor)
    : SingleFieldPage(editor, ParamPageKind::Range, 158, "Range", kEdit) {
    EditField& f = TheField();
    f.format = FieldFormat::Float;
    f.ranged = true;
    f.maximum = 6400;
}
void RangePage::Load() {
    TheField().text = FormatFieldFloat(Values().GetRange());
}
void RangePage::StoreFields() {
    Values().SetRange(FieldFloat(TheField()));
}

ProbabilityPage::ProbabilityPage(ActionEditor& editor)
    : SingleFieldPage(editor, ParamPageKind::Probability, 178, "Probability", kEdit) {
    EditField& f = TheField();
    f.format = FieldFormat::Float;
    f.ranged = true;
    f.maximum = 100;
}
void ProbabilityPage::Load() {
    TheField().text = FormatFieldFloat(Values().GetProbability());
}
void ProbabilityPage::StoreFields() {
    Values().SetProbability(FieldFloat(TheField()));
}

SaturationPage::SaturationPage(ActionEditor& editor)
    : SingleFieldPage(editor, ParamPageKind::Saturation, 179, "Saturation", kEdit) {
    TheField().format = FieldFormat::UnsignedInteger;
}
void SaturationPage::Load() {
    TheField().text = FormatFieldInteger(Values().GetSaturation());
}
void SaturationPage::StoreFields() {
    Values().SetSaturation(static_cast<std::int32_t>(FieldInteger(TheField())));
}

TimerPage::TimerPage(ActionEditor& editor)
    : SingleFieldPage(editor, ParamPageKind::Timer, 156, "Timer", kEdit) {
    TheField().format = FieldFormat::Float;
}
void TimerPage::Load() {
    TheField().text = FormatFieldFloat(Values().GetTimer());
}
void TimerPage::StoreFields() {
    Values().SetTimer(FieldFloat(TheField()));
}

TextMessagePage::TextMessagePage(ActionEditor& editor)
    : SingleFieldPage(editor, ParamPageKind::TextMessage, 148, "Text Message", kEdit) {
    TheField().format = FieldFormat::MultiLineText;
}
void TextMessagePage::Load() {
    TheField().text = ShownText(Values().GetText());
}
void TextMessagePage::StoreFields() {
    Values().SetText(StoredText(TheField().text));
}

std::string TextMessagePage::ShownText(const std::string& stored) {
    std::string shown;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '~' && i + 1 < stored.size() && stored[i + 1] == '|') {
            shown += '\n';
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
    : SingleFieldPage(editor, ParamPageKind::TutorialParameters, 187, "Parameters", kEdit) {}
void TutorialParametersPage::Load() {
    TheField().text = Values().GetParameterString();
}
void TutorialParametersPage::StoreFields() {
    Values().SetParameterString(TheField().text);
}

PositionPage::PositionPage(ActionEditor& editor)
    : ParamPage(editor, ParamPageKind::Position, 140, "Position") {
    AddRangedField(kX, 0, 6400);
    AddRangedField(kY, 0, 6400);
    AddRangedField(kZ, 0, 6400);
    AddButton(kGraphic, "Graphic");
    AddButton(kFromSelf, "From Self");
}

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

ButtonAction PositionPage::Pressed(int buttonId) {
    if (buttonId == kGraphic && Button(kGraphic)->enabled)
        return ButtonAction::Graphic;
    if (buttonId == kFromSelf && Button(kFromSelf)->enabled) {
        if (const EntityObject* self = Values().GetEntity()) {
            const GroundPoint p = self->GetWorldPosition();
            Field(kX)->text = FormatFieldFloat(p.x);
            Field(kY)->text = FormatFieldFloat(p.y);
            Field(kZ)->text = FormatFieldFloat(p.z);
        }
    }
    return ButtonAction::None;
}

void PositionPage::GraphicAccepted(int) {
    // The points are placed on the map; the fields do not count.
    Values().SetPositionGiven(false);
}

void PositionPage::EnableButtons(bool graphic, bool fromSelf) {
    Button(kGraphic)->enabled = graphic;
    Button(kFromSelf)->enabled = fromSelf;
}

RotationPage::RotationPage(ActionEditor& editor)
    : ParamPage(editor, ParamPageKind::Rotation, 155, "Rotation") {
    AddRangedField(kEdit, 0, 360);
    AddCheck(kRandom, "Random");
}

void RotationPage::Load() {
    const bool random = TheAppState().randomRotation;
    EditField& f = *Field(kEdit);
    f.text = FormatFieldFloat(Values().GetRotation());
    f.enabled = !random;
    Check(kRandom)->checked = random;
}

void RotationPage::StoreFields() {
    Values().SetRotation(FieldFloat(*Field(kEdit)));
}

void RotationPage::Clicked(int checkId) {
    if (checkId != kRandom)
        return;
    bool& random = TheAppState().randomRotation;
    random = !random;
    Check(kRandom)->checked = random;
    EditField& f = *Field(kEdit);
    f.enabled = !random;
    if (random)
        f.text = FormatFieldInteger(std::rand() % 360);
}

StatePage::StatePage(ActionEditor& editor) : ParamPage(editor, ParamPageKind::State, 174, "State") {
    AddCheck(kCheck, "False");
}

void StatePage::Load() {
    CheckBox& c = *Check(kCheck);
    c.checked = Values().GetState();
    c.text = c.checked ? "True" : "False";
}

void StatePage::StoreFields() {
    Values().SetState(Check(kCheck)->checked);
}

void StatePage::Clicked(int checkId) {
    ParamPage::Clicked(checkId);
    CheckBox& c = *Check(kCheck);
    c.text = c.checked ? "True" : "False";
}

CameraPage::CameraPage(ActionEditor& editor)
    : ParamPage(editor, ParamPageKind::Camera, 182, "Camera") {
    AddRangedField(kTime, 0, 60);
    AddRangedField(kRotationOneX, 0, 360);
    AddRangedField(kRotationOneY, 0, 360);
    AddRangedField(kPositionOneX, 0, 6400);
    AddRangedField(kHeightOne, 0, 512);
    AddRangedField(kPositionOneZ, 0, 6400);
    AddRangedField(kRotationTwoX, 0, 360);
    AddRangedField(kRotationTwoY, 0, 360);
    AddRangedField(kPositionTwoX, 0, 6400);
    AddRangedField(kHeightTwo, 0, 512);
    AddRangedField(kPositionTwoZ, 0, 6400);
    AddCheck(kLongWay, "Rotate \"Long Way\"");
    AddCheck(kSmooth, "Smooth Movement To First Position");
    AddCheck(kRevert, "Revert To Original Position After Time");
    AddButton(kGraphicOne, "Graphic");
    AddButton(kGraphicTwo, "Graphic");
}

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
    CameraValues c = Values().GetCamera();
    c.time = FieldFloat(*Field(kTime));
    c.rotationOneX = FieldFloat(*Field(kRotationOneX));
    c.rotationOneY = FieldFloat(*Field(kRotationOneY));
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
    : ParamPage(editor, ParamPageKind::EntityTypeList, 139, "Entity Type") {
    AddList(kList);
}

void EntityTypeListPage::Load() {
    ChoiceList& l = *List(kList);
    Reset(l);
    if (const Database* db = CurrentDatabase()) {
        ListFiller filler(l);
        db->FillEntityTypeList(filler);
        l.selected = db->IndexOfEntityType(Values().GetEntityType());
    }
    SelectFirstIfNone(l);
}

void EntityTypeListPage::StoreChoices() {
    const Database* db = CurrentDatabase();
    Values().SetEntityType(db ? db->FindEntityTypeByDescription(List(kList)->SelectedText())
                              : nullptr);
}

void EntityTypeListPage::Selected(int listId, int index) {
    ParamPage::Selected(listId, index);
    // The Name page generates its names from the chosen type.
    StoreChoices();
}

EntityInstanceListPage::EntityInstanceListPage(ActionEditor& editor, bool first)
    : ParamPage(editor, ParamPageKind::EntityInstanceList, 138, "Entity Instance"), first(first) {
    AddList(kList);
}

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
    : ParamPage(editor, ParamPageKind::PropTypeList, 147, "Prop Type") {
    AddList(kList);
}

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

void PropTypeListPage::StoreChoices() {
    const Database* db = CurrentDatabase();
    Values().SetPropType(db ? db->FindPropTypeByDescription(List(kList)->SelectedText()) : nullptr);
}

WeaponListPage::WeaponListPage(ActionEditor& editor)
    : ParamPage(editor, ParamPageKind::WeaponList, 164, "Weapon") {
    AddList(kList);
}

void WeaponListPage::Load() {
    ChoiceList& l = *List(kList);
    Reset(l);
    l.enabled = true;
    noneAvailable = false;
    // The entity of the Entity Instance page stands for the carrier only where that page is
    // part of the edit; otherwise (AddEntity) the chosen type does.
    const EntityObject* self =
        Editor().HasFirstEntityInstancePage() ? Values().GetEntity() : nullptr;
    const EntityType* type = self ? self->GetEntityType() : Values().GetEntityType();
    if (!self && !type)
        ShowMessage("No EntityData object available to determine legal weapons!");
    const Database* db = CurrentDatabase();
    ListFiller filler(l);
    if (!db || !db->FillWeaponList(filler, type)) {
        Reset(l);
        l.items.push_back("no weapons available");
        l.selected = 0;
        l.enabled = false;
        noneAvailable = true;
        return;
    }
    l.selected = db->IndexOfWeaponFor(Values().GetWeapon(), type);
}

void WeaponListPage::StoreChoices() {
    const Database* db = CurrentDatabase();
    if (noneAvailable || !db) {
        Values().SetWeapon(nullptr);
        return;
    }
    Values().SetWeapon(db->FindWeaponByDisplayName(List(kList)->SelectedText()));
}

EnumerationPage::EnumerationPage(ActionEditor& editor, ParamPageKind kind, int templateId,
                                 std::string title, int listId, Names names, Getter getter,
                                 Setter setter)
    : ParamPage(editor, kind, templateId, std::move(title)), names(names), getter(getter),
      setter(setter) {
    AddList(listId);
}

void EnumerationPage::Load() {
    ChoiceList& l = Lists().front();
    Reset(l);
    for (const char* name : names())
        l.items.push_back(name);
    // A value outside the table selects the first entry.
    const int value = (Values().*getter)();
    l.selected = value >= 0 && static_cast<std::size_t>(value) < l.items.size() ? value : -1;
    SelectFirstIfNone(l);
}

int EnumerationPage::SelectedValue() {
    const ChoiceList& l = Lists().front();
    return l.HasSelection() ? l.selected : 0;
}

void EnumerationPage::StoreChoices() {
    (Values().*setter)(SelectedValue());
}

void RebuildingEnumerationPage::Load() {
    EnumerationPage::Load();
    Editor().RebuildProperties(Kind(), SelectedValue());
}

void RebuildingEnumerationPage::Selected(int listId, int index) {
    EnumerationPage::Selected(listId, index);
    Editor().RebuildProperties(Kind(), SelectedValue());
}

NameListPage::NameListPage(ActionEditor& editor, ParamPageKind kind, int templateId,
                           std::string title, int listId, Source source)
    : ParamPage(editor, kind, templateId, std::move(title)), source(source) {
    AddList(listId);
}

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
    const std::string value = Value();
    if (source != Source::Audio) {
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
    SetValue(source != Source::Audio && text == kNoneEntry ? std::string() : text);
}

ScriptListPage::ScriptListPage(ActionEditor& editor)
    : ParamPage(editor, ParamPageKind::ScriptList, 157, "Target Script") {
    AddList(kList);
}

void ScriptListPage::Load() {
    ChoiceList& l = *List(kList);
    Reset(l);
    l.items.push_back(kNoScript);
    l.selected = 0;
    if (const ScriptContainer* container = CurrentScriptContainer()) {
        ListFiller filler(l);
        container->FillScriptList(filler);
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
    : ParamPage(editor, ParamPageKind::NamedObjectList, 177, "Named Objects") {
    AddList(kChoice);
    AddList(kChosen);
    AddButton(kAdd, "Add");
    AddButton(kRemove, "Remove");
}

void NamedObjectListPage::SetKind(int registryKind, std::string title) {
    kind = registryKind;
    groupTitle = std::move(title);
}

void NamedObjectListPage::Load() {
    ChoiceList& choice = *List(kChoice);
    ChoiceList& chosen = *List(kChosen);
    Reset(choice);
    Reset(chosen);
    entries.clear();
    const ScriptContainer* container = CurrentScriptContainer();
    if (!container)
        return;
    ListFiller filler(choice);
    container->FillNameList(kind, filler);
    const ActionEditorWideValues& wide = ActionEditorWide();
    if (wide.lastAddedKind == kind)
        choice.selected = choice.IndexOf(wide.lastAddedName);
    SelectFirstIfNone(choice);
    // The record's list is of this page only when it is of the page's kind (a trigger that
    // turns from IsTriggered to Random starts with an empty list of scripts).
    if (Values().GetNamedObjectKind() == kind) {
        for (RegistryItem* item : Values().GetNamedObjects()) {
            if (!item)
                continue;
            entries.push_back(item);
            chosen.items.push_back(item->GetName());
        }
    }
}

void NamedObjectListPage::StoreChoices() {
    Values().SetNamedObjects(entries);
    Values().SetNamedObjectKind(kind);
}

ButtonAction NamedObjectListPage::Pressed(int buttonId) {
    ChoiceList& choice = *List(kChoice);
    ChoiceList& chosen = *List(kChosen);
    const ScriptContainer* container = CurrentScriptContainer();
    if (buttonId == kAdd && container && choice.HasSelection()) {
        // By position: names need not be unique among triggers and objectives.
        const auto& registry = container->Registry(kind);
        const std::size_t index = static_cast<std::size_t>(choice.selected);
        RegistryItem* item =
            index < registry.size() && registry[index]->GetName() == choice.SelectedText()
                ? registry[index]
                : container->FindByName(kind, choice.SelectedText());
        if (item) {
            ActionEditorWideValues& wide = ActionEditorWide();
            wide.lastAddedKind = kind;
            wide.lastAddedName = item->GetName();
            entries.push_back(item);
            chosen.items.push_back(item->GetName());
        }
    } else if (buttonId == kRemove && chosen.HasSelection()) {
        const std::size_t index = static_cast<std::size_t>(chosen.selected);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
        chosen.items.erase(chosen.items.begin() + static_cast<std::ptrdiff_t>(index));
        chosen.selected = -1;
    }
    return ButtonAction::None;
}

// ---- pages with a button only ----------------------------------------------------------

PropertiesPage::PropertiesPage(ActionEditor& editor)
    : ParamPage(editor, ParamPageKind::Properties, 160, "Properties") {
    AddButton(kEdit, "Edit");
}

ButtonAction PropertiesPage::Pressed(int buttonId) {
    return buttonId == kEdit ? ButtonAction::EditNested : ButtonAction::None;
}

WaypointsPage::WaypointsPage(ActionEditor& editor)
    : ParamPage(editor, ParamPageKind::Waypoints, 159, "Waypoints") {
    AddButton(kGraphic, "Graphic");
}

ButtonAction WaypointsPage::Pressed(int buttonId) {
    return buttonId == kGraphic ? ButtonAction::Graphic : ButtonAction::None;
}

} // namespace moxel
