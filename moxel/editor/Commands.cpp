/*
 * Turns a command number into work on the application state. RunCommand first asks the command
 * table whether the command is enabled, then one switch hands it to the document, clipboard,
 * history or view code, or changes the state through the small helpers above it. Settings dialogs
 * are wrapped in a recording, so that what they change becomes one undoable step. The outcome
 * tells the caller whether the window still has to do the work itself.
 */
#include "editor/Commands.h"

#include "editor/ClipboardCommands.h"
#include "editor/CommandTable.h"
#include "editor/DocumentCommands.h"
#include "editor/EditRecording.h"
#include "editor/MapSteps.h"
#include "editor/ViewController.h"

namespace moxel {

namespace {

// The flag is a field of state.viewOptions passed by reference, so the redraw that follows already
// sees the new value.
void Toggle(AppState& state, bool& flag) {
    flag = !flag;
    state.RedrawView();
}

// One layer is shown at a time, so choosing one replaces the last. With no document the earlier
// choice stays.
void ShowLayer(AppState& state, MapLayer layer) {
    if (!state.document)
        return;
    state.mapView.layer = layer;
    state.RedrawView();
}

// Measure and Playfield switch into their mode and back to the one they left.
void ToggleMode(AppState& state, EditMode mode, EditMode& saved) {
    // From ObjectEdit, Measure stores ObjectEdit in measureSavedMode and switches; run again, it
    // finds itself active and puts ObjectEdit back. Each of the two modes has its own saved slot.
    if (state.editMode == mode) {
        state.editMode = saved;
    } else {
        saved = state.editMode;
        state.editMode = mode;
    }
    state.RedrawView();
}

// Settings dialogs: what the dialog changed, whatever the button (some of it takes effect at
// once), is one step; the view is drawn again and the click that closed the dialog ignored.
template <typename Run>
void RunSettingsDialog(AppState& state, const char* stepName, std::vector<LayerKind> layers,
                       Run run) {
    // The recording must be made before run touches the map. The document is dereferenced
    // unchecked, so callers need one open.
    SettingsRecording recording(*state.document, std::move(layers));
    run(*state.document);
    // The dialog ran its own event loop; the map is asked for again.
    if (state.document)
        AddEditStep(state, recording.Finish(*state.document, stepName));
    state.RedrawView();
    state.ignoreNextClick = true;
}

} // namespace

CommandOutcome RunCommand(std::int32_t id, AppState& state, UserInterface& ui) {
    // Numbers that are no command end here too, since the table calls them disabled; nothing in
    // the state has changed by then.
    if (!IsCommandEnabled(state, id))
        return CommandOutcome::Disabled;
    ViewOptions& options = state.viewOptions;
    using namespace CommandId;
    switch (id) {
    case FileNew:
        NewMap(state, ui);
        break;
    case FileOpen:
        OpenMap(state, ui);
        break;
    case FileSave:
        // SaveMap's result is dropped: Done means the command ran, even if the user declined to
        // overwrite.
        SaveMap(state, ui);
        break;
    case FileSaveAs:
        SaveMapAs(state, ui);
        break;
    case RecentFile:
    case RecentFile2:
    case RecentFile3:
    case RecentFile4:
        // Turns the number into a list index: 57618 - 57616 = 2, the third file. The four numbers
        // must stay consecutive for this.
        OpenRecentFile(state, ui, std::size_t(id - RecentFile));
        break;
    case ImportHeightmap:
        RunImportHeightmap(state, ui);
        break;
    case ImportLightmap:
        RunImportLightmap(state, ui);
        break;
    case GenerateBriefingmap:
        RunGenerateBriefingmap(state, ui);
        break;
    case ExportTexturemap:
        RunExportTexturemap(state, ui);
        break;
    case FilePrint:
    case FilePrintPreview:
    case FilePrintSetup:
    case AppExit:
    case Find:
    case FindUsages:
    case CheckMission:
        return CommandOutcome::ForWindow;
    case EditCut:
        CutToClipboard(state, ui);
        break;
    case EditCopy:
        CopyToClipboard(state, ui);
        break;
    case EditPaste:
        PasteFromClipboard(state, ui);
        break;
    case EditUndo:
        UndoEdit(state);
        break;
    case EditRedo:
        RedoEdit(state);
        break;
    case WholeMap:
    case InsertObject:
    case DeleteObject:
    case EditObject:
    case CloneObject:
        if (state.view)
            state.view->RunViewCommand(id);
        break;
    case Measure:
        ToggleMode(state, EditMode::Measure, state.measureSavedMode);
        break;
    case CommandId::Playfield:
        ToggleMode(state, EditMode::PlayfieldEdit, state.playfieldSavedMode);
        break;
    case Environment:
        // Its imports and Generate Light replace these layers at once.
        RunSettingsDialog(state, "Edit Environment",
                          {LayerKind::Light, LayerKind::Bump, LayerKind::Cloud},
                          [&ui](MapDocument& document) {
                              // The dialog gets a pointer to the live document, not a copy, which
                              // is why the recording has to surround the call.
                              EnvironmentDialogRequest request;
                              request.document = &document;
                              ui.RunEnvironmentDialog(request);
                          });
        break;
    case MissionConfig:
        // No layers are listed: the request hands over only mission and session data.
        RunSettingsDialog(state, "Edit Mission", {}, [&ui](MapDocument& document) {
            MissionDialogRequest request;
            request.mission = &document.mission;
            request.session = &document.session;
            ui.RunMissionDialog(request);
        });
        break;
    case Session:
        RunSettingsDialog(state, "Edit Session", {}, [&ui](MapDocument& document) {
            SessionDialogRequest request;
            request.session = &document.session;
            ui.RunSessionDialog(request);
        });
        break;
    case ViewToolbar:
        state.toolbarShown = !state.toolbarShown;
        break;
    case ViewStatusBar:
        state.statusBarShown = !state.statusBarShown;
        break;
    case ViewProps:
        Toggle(state, options.ShowProps);
        break;
    case ViewObjects:
        Toggle(state, options.ShowObjects);
        break;
    case ViewObjectTypes:
        Toggle(state, options.ShowObjectTypes);
        break;
    case ViewObjectNames:
        Toggle(state, options.ShowObjectNames);
        break;
    case ViewObjectRotations:
        Toggle(state, options.ShowObjectRotations);
        break;
    case ViewOrderPoints:
        Toggle(state, options.ShowOrderPoints);
        break;
    case ViewGrid:
        Toggle(state, options.ShowGrid);
        break;
    case ViewHeightMap:
        ShowLayer(state, MapLayer::HeightMap);
        break;
    case ViewTextureMap:
        ShowLayer(state, MapLayer::TextureMap);
        break;
    case ViewLightMap:
        ShowLayer(state, MapLayer::LightMap);
        break;
    case ViewSlopeMap:
        ShowLayer(state, MapLayer::SlopeMap);
        break;
    case AppAbout:
        ui.ShowAbout();
        break;
    // A command added to the table also needs a case here; without one it is reported as Disabled
    // even when its rule enables it.
    default:
        return CommandOutcome::Disabled;
    }
    return CommandOutcome::Done;
}

} // namespace moxel
