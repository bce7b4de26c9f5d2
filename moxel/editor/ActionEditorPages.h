#pragma once
// The parameter pages of the action editor, without any window: each page edits one value of
// the ActionValues record through a few controls (ActionEditorControls.h). A page takes the
// record's value when it is first shown in a dialog (Load), checks its edit fields when it is
// left and on OK (Validate), and puts its values back: edit fields and check boxes whenever
// they were checked (StoreFields), lists when the dialog closes with OK (StoreChoices) and,
// where other pages depend on them, at every selection change.
//
// What a page shows is its description (DescriptionOf): its controls with their numbers and
// first texts, and the static texts between them, top to bottom. The page makes its controls
// from it, and one window lays out any page from it.

#include "editor/ActionEditorControls.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace moxel {

class ActionEditor;
class ActionValues;
class EntityObject;
class RegistryItem;

enum class ParamPageKind {
    Name,
    Number,
    Team,
    Position,
    Rotation,
    Range,
    Probability,
    Saturation,
    Timer,
    State,
    TextMessage,
    TutorialParameters,
    EntityTypeList,
    EntityInstanceList,
    PropTypeList,
    WeaponList,
    Behaviour,
    SpawnType,
    Force,
    SpecEqList,
    SpecEqPositionList,
    Wave,
    Speaker,
    SoundTrack,
    ScriptList,
    NamedObjectList,
    TriggerTypeList,
    DirectOrder,
    FallbackOrder,
    Properties,
    Waypoints,
    Camera, // the last: kParamPageKindCount counts to it
};

inline constexpr int kParamPageKindCount = static_cast<int>(ParamPageKind::Camera) + 1;

enum class ControlKind {
    Label,    // a static text
    Field,    // an edit field (EditField); multi-line for FieldFormat::MultiLineText
    DropDown, // a drop-down list (ChoiceList)
    ListBox,  // a plain list (ChoiceList)
    Check,    // a check box (CheckBox)
    Button,   // a push button (PushButton)
    Text,     // a text the page changes (ShownText)
    Notes,    // a table of explanatory texts
};

// One line of a page's description.
struct PageControl {
    ControlKind kind = ControlKind::Label;
    // The control's number; 0 for labels and notes.
    int id = 0;
    // A label's words; the first text of a check box or a button; the title of the group
    // around notes (none when empty).
    std::string text;
    // Edit fields: what they hold, and the range a number must lie in.
    FieldFormat format = FieldFormat::Text;
    bool ranged = false;
    double minimum = 0;
    double maximum = 0;
    // Notes: the rows of texts, a cell each.
    std::vector<std::vector<std::string>> rows;
};

struct PageDescription {
    ParamPageKind kind = ParamPageKind::Name;
    // The page's class by its own name ("CParam_Behaviour").
    std::string className;
    int templateId = 0;
    // The tab title.
    std::string title;
    std::vector<PageControl> controls;
};

const PageDescription& DescriptionOf(ParamPageKind kind);

// What a pressed button asks of the dialog that holds the page.
enum class ButtonAction {
    None,       // the page did it itself
    Graphic,    // end the dialog as with OK, points are placed on the map
    EditNested, // run the nested dialog of a Properties page
};

class ParamPage {
public:
    // The controls are those of the kind's description.
    ParamPage(ActionEditor& editor, ParamPageKind kind);
    virtual ~ParamPage() = default;
    ParamPage(const ParamPage&) = delete;
    ParamPage& operator=(const ParamPage&) = delete;

    ParamPageKind Kind() const { return description.kind; }
    const PageDescription& Description() const { return description; }
    int TemplateId() const { return description.templateId; }
    // The tab title.
    const std::string& Title() const { return description.title; }

    std::vector<EditField>& Fields() { return fields; }
    std::vector<ChoiceList>& Lists() { return lists; }
    std::vector<CheckBox>& Checks() { return checks; }
    std::vector<PushButton>& Buttons() { return buttons; }
    // By control number; null when the page has no such control.
    EditField* Field(int id);
    ChoiceList* List(int id);
    CheckBox* Check(int id);
    PushButton* Button(int id);
    ShownText* Text(int id);
    const ShownText* Text(int id) const;

    // First shown in a dialog: the controls take the record's values, lists are filled.
    virtual void Load() {}
    // The edit fields in order; the first bad one shows the standard message and keeps the
    // person on the page (false).
    bool Validate() const;
    virtual void StoreFields() {}
    virtual void StoreChoices() {}

    // What the person did. The text of a field, a selection (-1: none), a click on a check
    // box, a button.
    virtual void TextEdited(int fieldId, const std::string& text);
    virtual void Selected(int listId, int index);
    virtual void Clicked(int checkId);
    virtual ButtonAction Pressed(int buttonId);
    // The dialog ended as with OK through this page's "Graphic" button.
    virtual void GraphicAccepted(int /*buttonId*/) {}

protected:
    // The record every page of the editor edits.
    ActionValues& Values() const;
    ActionEditor& Editor() const { return editor; }

private:
    ActionEditor& editor;
    const PageDescription& description;
    std::vector<EditField> fields;
    std::vector<ChoiceList> lists;
    std::vector<CheckBox> checks;
    std::vector<PushButton> buttons;
    std::vector<ShownText> texts;
};

// Edit field pages.

class NamePage : public ParamPage {
public:
    static constexpr int kEdit = 1020;
    // The first page generates a free entity name for a taken one; the second (campaign
    // flags of triggers) takes the text as typed.
    NamePage(ActionEditor& editor, bool first);
    void Load() override;
    void StoreFields() override;
    void TextEdited(int fieldId, const std::string& text) override;

private:
    bool first;
};

// A page of one edit field holding one number or text of the record.
class SingleFieldPage : public ParamPage {
public:
    using ParamPage::ParamPage;

protected:
    EditField& TheField() { return Fields().front(); }
};

class NumberPage : public SingleFieldPage {
public:
    static constexpr int kEdit = 1030;
    explicit NumberPage(ActionEditor& editor);
    void Load() override;
    void StoreFields() override;
};

class TeamPage : public SingleFieldPage {
public:
    static constexpr int kEdit = 1032;
    explicit TeamPage(ActionEditor& editor);
    void Load() override;
    void StoreFields() override;
};

class RangePage : public SingleFieldPage {
public:
    static constexpr int kEdit = 1051;
    explicit RangePage(ActionEditor& editor);
    void Load() override;
    void StoreFields() override;
};

class ProbabilityPage : public SingleFieldPage {
public:
    static constexpr int kEdit = 1110;
    explicit ProbabilityPage(ActionEditor& editor);
    void Load() override;
    void StoreFields() override;
};

class SaturationPage : public SingleFieldPage {
public:
    static constexpr int kEdit = 1111;
    explicit SaturationPage(ActionEditor& editor);
    void Load() override;
    void StoreFields() override;
};

class TimerPage : public SingleFieldPage {
public:
    static constexpr int kEdit = 1045;
    explicit TimerPage(ActionEditor& editor);
    void Load() override;
    void StoreFields() override;
};

class TextMessagePage : public SingleFieldPage {
public:
    static constexpr int kEdit = 1041;
    explicit TextMessagePage(ActionEditor& editor);
    void Load() override;
    void StoreFields() override;
    // The stored form keeps a line break as "~|". The field shows it as a line feed; on
    // closing every carriage return becomes "~" and every line break "~|".
    static std::string ShownText(const std::string& stored);
    static std::string StoredText(const std::string& shown);
};

class TutorialParametersPage : public SingleFieldPage {
public:
    static constexpr int kEdit = 1142;
    explicit TutorialParametersPage(ActionEditor& editor);
    void Load() override;
    void StoreFields() override;
};

class PositionPage : public ParamPage {
public:
    static constexpr int kX = 1028, kY = 1029, kZ = 1030;
    static constexpr int kGraphic = 1054, kFromSelf = 1055;
    explicit PositionPage(ActionEditor& editor);
    void Load() override;
    void StoreFields() override;
    ButtonAction Pressed(int buttonId) override;
    void GraphicAccepted(int buttonId) override;
    // Per action type.
    void EnableButtons(bool graphic, bool fromSelf);
};

class RotationPage : public ParamPage {
public:
    static constexpr int kEdit = 1077, kRandom = 1104;
    explicit RotationPage(ActionEditor& editor);
    void Load() override;
    void StoreFields() override;
    void Clicked(int checkId) override;
};

class StatePage : public ParamPage {
public:
    static constexpr int kCheck = 1107;
    explicit StatePage(ActionEditor& editor);
    void Load() override;
    void StoreFields() override;
    void Clicked(int checkId) override;
};

class CameraPage : public ParamPage {
public:
    static constexpr int kTime = 1120;
    static constexpr int kLongWay = 1123, kSmooth = 1116, kRevert = 1130;
    static constexpr int kRotationOneX = 1121, kRotationOneY = 1122;
    static constexpr int kPositionOneX = 1117, kHeightOne = 1118, kPositionOneZ = 1119;
    static constexpr int kGraphicOne = 1129;
    static constexpr int kRotationTwoX = 1124, kRotationTwoY = 1125;
    static constexpr int kPositionTwoX = 1126, kHeightTwo = 1127, kPositionTwoZ = 1128;
    static constexpr int kGraphicTwo = 1131;
    explicit CameraPage(ActionEditor& editor);
    void Load() override;
    void StoreFields() override;
    ButtonAction Pressed(int buttonId) override;
    void GraphicAccepted(int buttonId) override;
};

// List pages.

class EntityTypeListPage : public ParamPage {
public:
    static constexpr int kList = 1026;
    explicit EntityTypeListPage(ActionEditor& editor);
    void Load() override;
    void StoreChoices() override;
    void Selected(int listId, int index) override;
};

class EntityInstanceListPage : public ParamPage {
public:
    static constexpr int kList = 1025;
    EntityInstanceListPage(ActionEditor& editor, bool first);
    void Load() override;
    void StoreChoices() override;
    void Selected(int listId, int index) override;

private:
    EntityObject* Value() const;
    void SetValue(EntityObject* entity);
    bool first;
};

class PropTypeListPage : public ParamPage {
public:
    static constexpr int kList = 1038;
    explicit PropTypeListPage(ActionEditor& editor);
    void Load() override;
    void StoreChoices() override;
};

class WeaponListPage : public ParamPage {
public:
    static constexpr int kList = 1076;
    explicit WeaponListPage(ActionEditor& editor);
    void Load() override;
    void StoreChoices() override;

private:
    bool noneAvailable = false;
};

// A drop-down list of the names of an enumeration, read back by position.
class EnumerationPage : public ParamPage {
public:
    // The list of each page kind.
    static constexpr int kBehaviourList = 1037, kSpawnTypeList = 1032, kForceList = 1131;
    static constexpr int kSpecEqList = 1115, kSpecEqPositionList = 1115;
    static constexpr int kTriggerTypeList = 1059, kDirectOrderList = 1012;
    static constexpr int kFallbackOrderList = 1057;
    using Getter = std::int32_t (ActionValues::*)() const;
    using Setter = void (ActionValues::*)(std::int32_t);
    using Names = std::span<const char* const> (*)();
    EnumerationPage(ActionEditor& editor, ParamPageKind kind, Names names, Getter getter,
                    Setter setter);
    void Load() override;
    void StoreChoices() override;
    // The value selected now.
    int SelectedValue();

private:
    Names names;
    Getter getter;
    Setter setter;
};

// The trigger type and the two order types rebuild the Properties page at every selection
// change and when first shown.
class RebuildingEnumerationPage : public EnumerationPage {
public:
    using EnumerationPage::EnumerationPage;
    void Load() override;
    void Selected(int listId, int index) override;
};

// A drop-down list of names, the text itself being the value.
class NameListPage : public ParamPage {
public:
    static constexpr int kAudioList = 1043, kSpeakerList = 1140, kSoundTrackList = 1073;
    enum class Source { Audio, Speaker, SoundTrack };
    NameListPage(ActionEditor& editor, ParamPageKind kind, Source source);
    void Load() override;
    void StoreChoices() override;
    static constexpr const char* kNoneEntry = "<none>";

private:
    std::string Value() const;
    void SetValue(const std::string& text);
    Source source;
};

class ScriptListPage : public ParamPage {
public:
    static constexpr int kList = 1050;
    static constexpr const char* kNoScript = "<no script>";
    explicit ScriptListPage(ActionEditor& editor);
    void Load() override;
    void StoreChoices() override;
};

class NamedObjectListPage : public ParamPage {
public:
    static constexpr int kChoice = 1109, kAdd = 1064, kRemove = 1065, kChosen = 1066;
    // The title of the group around the drop-down list.
    static constexpr int kGroup = 1108;
    explicit NamedObjectListPage(ActionEditor& editor);
    // The registry kind listed and the group's title.
    void SetKind(int registryKind, std::string groupTitle);
    int RegistryKind() const { return kind; }
    const std::string& GroupTitle() const { return Text(kGroup)->text; }
    void Load() override;
    void StoreChoices() override;
    ButtonAction Pressed(int buttonId) override;

private:
    int kind = 0;
    // Beside the "Selected" list, the item of each entry.
    std::vector<RegistryItem*> entries;
};

class PropertiesPage : public ParamPage {
public:
    static constexpr int kEdit = 1056;
    // The page's own texts: the nested dialog's caption and its tab titles.
    static constexpr int kCaption = 1, kContents = 2;
    explicit PropertiesPage(ActionEditor& editor);
    const std::string& Caption() const { return Text(kCaption)->text; }
    void SetCaption(std::string text) { Text(kCaption)->text = std::move(text); }
    const std::vector<ParamPage*>& NestedPages() const { return pages; }
    void SetNestedPages(std::vector<ParamPage*> list);
    ButtonAction Pressed(int buttonId) override;

private:
    std::vector<ParamPage*> pages;
};

class WaypointsPage : public ParamPage {
public:
    static constexpr int kGraphic = 1054;
    explicit WaypointsPage(ActionEditor& editor);
    ButtonAction Pressed(int buttonId) override;
};

} // namespace moxel
