#include "editor/Commands.h"

#include "editor/ClipboardCommands.h"
#include "editor/CommandTable.h"
#include "editor/DocumentCommands.h"
#include "editor/ViewController.h"

namespace moxel {

namespace {

void Toggle(AppState& state, bool& flag) {
    flag = !flag;
    state.RedrawView();
}

void ShowLayer(AppState& state, MapLayer layer) {
    if (!state.document)
        return;
    state.mapView.layer = layer;
    state.RedrawView();
}

// Measure and Playfield switch into their mode and back to the one they left.
void ToggleMode(AppState& state, EditMode mode, EditMode& saved) {
    if (state.editMode == mode) {
        state.editMode = saved;
    } else {
        saved = state.editMode;
        state.editMode = mode;
    }
    state.RedrawView();
}

// Settings dialogs: the view is drawn again and the click that closed the dialog ignored,
// whatever the button.
template <typename Request>
void AfterSettingsDialog(AppState& state, const Request& request, bool ok) {
    if ((ok || request.changed) && state.document)
        state.document->modified = true;
    state.RedrawView();
    state.ignoreNextClick = true;
}

} // namespace

CommandOutcome RunCommand(std::int32_t id, AppState& state, UserInterface& ui) {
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
        SaveMap(state, ui);
        break;
    case FileSaveAs:
        SaveMapAs(state, ui);
        break;
    case RecentFile:
    case RecentFile2:
    case RecentFile3:
    case RecentFile4:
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
    case WholeMap:
    case EditUndo:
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
    case Playfield:
        ToggleMode(state, EditMode::PlayfieldEdit, state.playfieldSavedMode);
        break;
    case Environment: {
        EnvironmentDialogRequest request;
        request.document = state.document.get();
        bool ok = ui.RunEnvironmentDialog(request);
        AfterSettingsDialog(state, request, ok);
        break;
    }
    case MissionConfig: {
        MissionDialogRequest request;
        request.mission = &state.document->mission;
        request.session = &state.document->session;
        bool ok = ui.RunMissionDialog(request);
        AfterSettingsDialog(state, request, ok);
        break;
    }
    case Session: {
        SessionDialogRequest request;
        request.session = &state.document->session;
        bool ok = ui.RunSessionDialog(request);
        AfterSettingsDialog(state, request, ok);
        break;
    }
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
    default:
        return CommandOutcome::Disabled;
    }
    return CommandOutcome::Done;
}

} // namespace moxel
