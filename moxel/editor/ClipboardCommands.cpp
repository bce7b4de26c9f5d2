/*
 * Works out what the designer would copy from the place last worked in, writes it to the clipboard
 * as text records, and reads such records back into the open map. Copy and Cut share the same
 * path, from CurrentCopySource to PutOnClipboard, and Cut deletes only once that has succeeded.
 * Cut and Paste make their changes between the construction of an ObjectsRecording and its Finish,
 * then call AfterEdit. The Can functions test the same conditions the commands themselves start
 * with, so the menus and the commands agree.
 */
#include "editor/ClipboardCommands.h"

#include "document/PropContainer.h"
#include "document/ToolPanelModel.h"
#include "editor/EditRecording.h"
#include "editor/MapTools.h"
#include "editor/MapViewGeometry.h"
#include "editor/MissionRecords.h"
#include "editor/RecordPaste.h"
#include "refdata/PropType.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"

#include <cctype>

namespace moxel {

namespace {

bool DocumentOpen(const AppState& state) {
    return state.MapOpen() && state.document;
}

// Compares addresses only and never reads through object, so a remembered pick that is no longer
// among the map's props simply gives null.
const PropObject* PropOf(const MapDocument& document, const MissionObject* object) {
    if (!object || !document.props)
        return nullptr;
    for (const auto& prop : document.props->Props())
        if (prop.get() == object)
            return prop.get();
    return nullptr;
}

// Needs an open document, which CurrentCopySource checks first. PropEdit falls back to the prop
// picked last when none lies under the pointer; ObjectEdit has no such fallback, and the other
// modes give an empty source.
CopySource OnTheMap(const AppState& state) {
    const MapDocument& document = *state.document;
    const bool pointerSeen = state.pointer.seen;
    const MapPoint p = ViewToMap(state.mapView, state.pointer.x, state.pointer.y);
    CopySource source;
    if (state.editMode == EditMode::PropEdit && document.props) {
        if (pointerSeen)
            source.prop = document.props->PickProp(p);
        if (!source.prop)
            source.prop = PropOf(document, state.tools->props.LastPicked());
    } else if (state.editMode == EditMode::ObjectEdit && document.currentScript && pointerSeen) {
        Script& script = *document.currentScript;
        source.action = script.OwnerOfObject(script.ObjectAt(p));
    }
    return source;
}

// The source must not be empty: with neither prop nor action, the script is used without a null
// check.
std::string Described(const CopySource& source) {
    if (source.prop)
        return "prop " + (source.prop->GetPropType() ? source.prop->GetPropType()->name : "");
    if (source.action)
        return source.action->GetDescription();
    return "script " + source.script->GetName();
}

// What a command did, or why it did nothing, in the status bar rather than in a box.
void Say(const AppState& state, const std::string& text) {
    if (state.window)
        state.window->ShowStatusText(text);
}

// Replaces each break character by one space, keeping the length, so a carriage return with a line
// feed becomes two spaces.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// The source's records on the clipboard; false, after saying why, when none could be written.
bool PutOnClipboard(const CopySource& source, AppState& state, UserInterface& ui,
                    const char* verb) {
    RecordSelection selection;
    if (source.prop)
        selection.props.push_back(source.prop);
    if (source.action)
        selection.actions.push_back(source.action);
    if (source.script)
        selection.scripts.push_back(source.script);
    std::vector<std::string> leftOut;
    const std::string text = WriteRecords(selection, leftOut);
    // For an action, a left-out message stops the command before the clipboard is touched. For a
    // prop or a script the records still go out, and the first message is only added to the note.
    if (source.action && !leftOut.empty()) {
        Say(state, std::string("Nothing ") + verb + ": " + OneLine(leftOut.front()));
        return false;
    }
    ui.PutClipboardRecords(text);
    // CanPaste reads this flag, so Paste is available at once.
    state.clipboardHasText = true;
    std::string note = std::string(verb) + " " + Described(source);
    if (!leftOut.empty())
        note += "; " + OneLine(leftOut.front());
    // The verb comes in lower case because it also follows "Nothing "; here "copied script Intro"
    // becomes "Copied script Intro". The cast is needed because toupper is undefined for negative
    // char values.
    note[0] = char(std::toupper(static_cast<unsigned char>(note[0])));
    Say(state, note);
    return true;
}

void AfterEdit(AppState& state) {
    state.document->ForgetVanishedObjects();
    state.RedrawView();
}

} // namespace

// The two tool panel areas answer for themselves even when they have nothing to give; only the Map
// area looks under the pointer.
CopySource CurrentCopySource(const AppState& state) {
    if (!DocumentOpen(state))
        return {};
    const MapDocument& document = *state.document;
    Script* script = document.currentScript;
    switch (state.workArea) {
    case WorkArea::Actions: {
        CopySource source;
        if (script && document.toolPanel)
            source.action = script->ActionAt(document.toolPanel->SelectedAction());
        return source;
    }
    case WorkArea::Scripts: {
        CopySource source;
        source.script = script;
        return source;
    }
    case WorkArea::Map:
        break;
    }
    return OnTheMap(state);
}

bool CanCopy(const AppState& state) {
    return !CurrentCopySource(state).Empty();
}

// The start script is refused here, which lets CutToClipboard fall back to it after deleting
// another script.
bool CanCut(const AppState& state) {
    const CopySource source = CurrentCopySource(state);
    return !source.Empty() && !(source.script && source.script->GetName() == kStartScriptName);
}

// Tests only that there is text; whether it holds records is found out by the paste itself.
bool CanPaste(const AppState& state) {
    return DocumentOpen(state) && state.clipboardHasText;
}

// Goes by seen and not by inView, so the last position still counts after the pointer has left the
// view. Otherwise a view of 800 by 600 pixels gives the map point at pixel 400, 300.
MapPoint PastePoint(const AppState& state) {
    const MapViewState& view = state.mapView;
    if (state.pointer.seen)
        return ViewToMap(view, state.pointer.x, state.pointer.y);
    return ViewToMap(view, view.viewRect.Width() / 2, view.viewRect.Height() / 2);
}

bool CopyToClipboard(AppState& state, UserInterface& ui) {
    const CopySource source = CurrentCopySource(state);
    return !source.Empty() && PutOnClipboard(source, state, ui, "copied");
}

bool CutToClipboard(AppState& state, UserInterface& ui) {
    if (!CanCut(state))
        return false;
    const CopySource source = CurrentCopySource(state);
    // The records and the status text are made while the source is still in the map; if this
    // fails, nothing is deleted.
    if (!PutOnClipboard(source, state, ui, "cut"))
        return false;
    MapDocument& document = *state.document;
    ScriptContainer* container = CurrentScriptContainer();
    ObjectsRecording recording(state);
    if (source.prop) {
        document.props->RemoveProp(source.prop);
    } else if (source.action) {
        Script* script = container ? container->ScriptOf(source.action) : nullptr;
        if (script)
            script->DeleteAction(source.action);
        document.SetCurrentScript(document.currentScript);
    } else if (container) {
        container->DeleteScriptAt(container->IndexOfScript(source.script));
        // The current script has just been deleted, so another must take its place; CanCut made
        // sure that it was not this one.
        document.SetCurrentScript(container->FindScript(kStartScriptName));
    }
    recording.Finish("Cut");
    AfterEdit(state);
    return true;
}

bool PasteFromClipboard(AppState& state, UserInterface& ui) {
    if (!CanPaste(state))
        return false;
    const std::optional<std::string> text = ui.ClipboardRecords();
    ParsedRecords records;
    // This reason stands when the clipboard gives no text at all, which can happen although the
    // flag said otherwise; ReadRecords receives the string for its own reason.
    std::string why = "the clipboard holds no text";
    if (!text || !ReadRecords(*text, records, why)) {
        Say(state, "Nothing pasted: the clipboard holds no mission records (" + why + ")");
        return false;
    }
    MapDocument& document = *state.document;
    Script* script = document.currentScript;
    ToolPanelModel* panel = document.toolPanel.get();
    PastePlace place;
    place.script = script;
    const int selected = panel ? panel->SelectedAction() : -1;
    // With action 2 selected the new actions start at index 3; with none selected in a script of
    // five they start at 5, the end; without a script the index is 0.
    place.index = selected >= 0 ? selected + 1 : script ? int(script->ActionCount()) : 0;
    if (state.workArea == WorkArea::Map)
        place.at = PastePoint(state);
    ObjectsRecording recording(state);
    const PastedRecords pasted = PasteRecords(std::move(records), document, place);
    // Finished before the test for an empty result, so the recording is closed on both ways out.
    recording.Finish("Paste");
    if (pasted.Empty())
        return false;
    // Pasted scripts bring the first of them into view; otherwise the script that was current
    // stays so.
    document.SetCurrentScript(pasted.scripts.empty() ? script : pasted.scripts.front());
    // The next paste goes after what this one put in.
    if (panel && pasted.script && pasted.script == document.currentScript)
        panel->SelectAction(pasted.script->IndexOfAction(pasted.actions.back()));
    Say(state, "Pasted " + pasted.Summary());
    AfterEdit(state);
    return true;
}

} // namespace moxel
