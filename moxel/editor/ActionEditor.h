#pragma once
// The action editor: a tabbed dialog of parameter pages over one ActionValues record. For
// each action type it shows a fixed selection of pages in a fixed order; some pages open a
// nested dialog of further pages (the Properties page of CreateTrigger, SetDirectOrder and
// SetFallbackOrder), three have a "Graphic" button that ends the editor as with OK so that
// points are placed on the map.
//
// Everything here is free of any window toolkit. A window shows a PageSheet: its caption,
// its pages as tabs, OK and Cancel; it hands the person's acts to the sheet and its pages and
// ends when the sheet says so. The SheetRunner runs a sheet as a modal dialog.

#include "editor/ActionEditorPages.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace moxel {

class ActionValues;
class PageSheet;

class SheetRunner {
public:
    virtual ~SheetRunner() = default;
    // Shows the sheet modally; true when it ended as with OK.
    virtual bool Run(PageSheet& sheet) = 0;
};

// One tabbed dialog: a caption and pages. A run starts with Begin and ends with OK (Ok or a
// "Graphic" button) or Cancel.
class PageSheet {
public:
    enum class Outcome { Running, Ok, Cancelled };

    explicit PageSheet(std::string caption = "") : caption(std::move(caption)) {}

    const std::string& Caption() const { return caption; }
    void SetCaption(std::string text) { caption = std::move(text); }
    const std::vector<ParamPage*>& Pages() const { return pages; }
    void SetPages(std::vector<ParamPage*> list) { pages = std::move(list); }

    // The first page becomes the current one.
    void Begin();
    // -1 without pages.
    int Current() const { return current; }
    ParamPage* CurrentPage() const;
    // Leaving the current page checks its fields; false keeps it current (after the message).
    bool SelectPage(int index);
    // False when the current page's fields are bad; otherwise every page shown in this run
    // puts its values into the record and the sheet ends.
    bool Ok();
    void Cancel();
    // A button of the current page; true when the sheet has ended with it (as with OK).
    bool Press(int buttonId, SheetRunner& runner);

    bool WasShown(int index) const;
    Outcome GetOutcome() const { return outcome; }
    // Ended through a "Graphic" button, here or in a nested dialog.
    bool EndedByGraphic() const { return endedByGraphic; }

private:
    void Show(int index);

    std::string caption;
    std::vector<ParamPage*> pages;
    std::vector<bool> shown;
    int current = -1;
    Outcome outcome = Outcome::Running;
    bool endedByGraphic = false;
};

struct ActionEditResult {
    // Ended with OK, through a "Graphic" button or a nested dialog's OK included.
    bool accepted = false;
    // Ended through a "Graphic" button: the points of the action are to be placed on the map,
    // in PointEdit.
    bool endedByGraphic = false;
};

// The values that outlive one edit and last until the editor ends. The random-rotation flag
// of the Rotation page is kept in the application state, the camera's second-position
// request with the Camera action.
struct ActionEditorWideValues {
    // The object last added through any Named Objects page (by kind and name, so that a
    // deleted object is never reached).
    int lastAddedKind = -1;
    std::string lastAddedName;
    // Whether the last edit ended through a "Graphic" button.
    bool lastEditEndedByGraphic = false;
};
ActionEditorWideValues& ActionEditorWide();
// Back to the start values (tests).
void ResetActionEditorWide();

class ActionEditor {
public:
    static constexpr int kPageCount = 34;

    // Runs the editor of `actionType` over `values`. A type outside the action types shows
    // "Invalid actiontype for editing" (caption "ActionEditor::Edit()") and is not accepted.
    // Ending through "Graphic" puts the open map's view into PointEdit.
    static ActionEditResult Edit(ActionValues& values, int actionType, SheetRunner& runner);

    static bool IsEditableType(int actionType);

    // The pages of `actionType` (an editable type), adjusted and in order, as the outer sheet.
    ActionEditor(ActionValues& values, int actionType);
    ~ActionEditor();
    ActionEditor(const ActionEditor&) = delete;
    ActionEditor& operator=(const ActionEditor&) = delete;

    int ActionType() const { return actionType; }
    ActionValues& Values() { return values; }
    PageSheet& Sheet() { return sheet; }

    // The page instances: one of each kind, two of Name and of Entity Instance.
    ParamPage& Page(ParamPageKind kind, int instance = 0);
    NamePage& FirstName() { return static_cast<NamePage&>(Page(ParamPageKind::Name, 0)); }
    PositionPage& Position() { return static_cast<PositionPage&>(Page(ParamPageKind::Position)); }
    PropertiesPage& Properties() {
        return static_cast<PropertiesPage&>(Page(ParamPageKind::Properties));
    }
    NamedObjectListPage& NamedObjects() {
        return static_cast<NamedObjectListPage&>(Page(ParamPageKind::NamedObjectList));
    }
    // Whether the first Entity Instance page belongs to this edit (in the sheet or in one
    // the Properties page may open): only then does its entity stand for "self".
    bool HasFirstEntityInstancePage() const { return hasFirstEntityInstance; }

    // What the Trigger Type, Direct Order and Fallback Order pages do at every selection
    // change: the Properties page gets the caption and the pages of the chosen type.
    void RebuildProperties(ParamPageKind from, int value);
    // What the Entity Type page does at every selection change: a Weapon page shown already
    // lists the weapons of the new type, its choice kept where the new type allows it.
    void EntityTypeChosen();

private:
    void AddPages();

    ActionValues& values;
    int actionType;
    std::vector<std::unique_ptr<ParamPage>> pages;
    PageSheet sheet;
    bool hasFirstEntityInstance = false;
};

} // namespace moxel
