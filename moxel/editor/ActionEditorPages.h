#pragma once
// The parameter pages of the action editor, without any window: each page edits one value of
// the ActionValues record through a few controls (ActionEditorControls.h). A page takes the
// record's value when it is first shown in a dialog (Load), checks its edit fields when it is
// left and on OK (Validate), and puts its values back: edit fields and check boxes whenever
// they were checked (StoreFields), lists when the dialog closes with OK (StoreChoices) and,
// where other pages depend on them, at every selection change.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editor/ActionEditorControls.h"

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
    Camera,
};

// What a pressed button asks of the dialog that holds the page.
enum class ButtonAction {
    None,       // the page did it itself
    Graphic,    // end the dialog as with OK, points are placed on the map
    EditNested, // run the nested dialog of a Properties page
};

class ParamPage {
public:
    ParamPage(ActionEditor& editor, ParamPageKind kind, int templateId, std::string title);
    virtual ~ParamPage() = default;
    ParamPage(const ParamPage&) = delete;
    ParamPage& operator=(const ParamPage&) = delete;

    ParamPageKind Kind() const { return kind; }
    int TemplateId() const { return templateId; }
    // The tab title.
    const std::string& Title() const { return title; }

    std::vector<EditField>& Fields() { return fields; }
    std::vector<ChoiceList>& Lists() { return lists; }
    std::vector<CheckBox>& Checks() { return checks; }
    std::vector<PushButton>& Buttons() { return buttons; }
    // By control number; null when the page has no such control.
    EditField* Field(int id);
    ChoiceList* List(int id);
    CheckBox* Check(int id);
    PushButton* Button(int id);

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
    EditField& AddField(int id, FieldFormat format);
    EditField& AddRangedField(int id, double minimum, double maximum);
    ChoiceList& AddList(int id);
    CheckBox& AddCheck(int id, std::string text);
    PushButton& AddButton(int id, std::string text);

private:
    ActionEditor& editor;
    ParamPageKind kind;
    int templateId;
    std::string title;
    std::vector<EditField> fields;
    std::vector<ChoiceList> lists;
    std::vector<CheckBox> checks;
    std::vector<PushButton> buttons;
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
    SingleFieldPage(ActionEditor& editor, ParamPageKind kind, int templateId, std::string title,
                    int fieldId);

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
    using Getter = std::int32_t (ActionValues::*)() const;
    using Setter = void (ActionValues::*)(std::int32_t);
    using Names = std::span<const char* const> (*)();
    EnumerationPage(ActionEditor& editor, ParamPageKind kind, int templateId, std::string title,
                    int listId, Names names, Getter getter, Setter setter);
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
    enum class Source { Audio, Speaker, SoundTrack };
    NameListPage(ActionEditor& editor, ParamPageKind kind, int templateId, std::string title,
                 int listId, Source source);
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
    static constexpr int kGroup = 1108;
    explicit NamedObjectListPage(ActionEditor& editor);
    // The registry kind listed and the group's title.
    void SetKind(int registryKind, std::string groupTitle);
    int RegistryKind() const { return kind; }
    const std::string& GroupTitle() const { return groupTitle; }
    void Load() override;
    void StoreChoices() override;
    ButtonAction Pressed(int buttonId) override;

private:
    int kind = 0;
    std::string groupTitle;
    // Beside the "Selected" list, the item of each entry.
    std::vector<RegistryItem*> entries;
};

class PropertiesPage : public ParamPage {
public:
    static constexpr int kEdit = 1056;
    explicit PropertiesPage(ActionEditor& editor);
    const std::string& Caption() const { return caption; }
    void SetCaption(std::string text) { caption = std::move(text); }
    const std::vector<ParamPage*>& NestedPages() const { return pages; }
    void SetNestedPages(std::vector<ParamPage*> list) { pages = std::move(list); }
    ButtonAction Pressed(int buttonId) override;

private:
    std::string caption;
    std::vector<ParamPage*> pages;
};

class WaypointsPage : public ParamPage {
public:
    static constexpr int kGraphic = 1054;
    explicit WaypointsPage(ActionEditor& editor);
    ButtonAction Pressed(int buttonId) override;
};

} // namespace moxel
