/*
 * Creates, opens, saves, imports into, exports from and closes the open map. Both ways of opening
 * pass OfferToSaveChanges and then meet in LoadMapFile; both ways of saving meet in MapSaved,
 * which resets what counts as modified. The commands share state.document, state.location and
 * state.editMode, which have to agree: no document goes with EditMode::None, and an empty location
 * marks a map never saved. After a file dialog ignoreNextClick is set, whether or not a file was
 * chosen.
 */
#include "editor/DocumentCommands.h"

#include "datafiles/BaseDirectory.h"
#include "document/DocumentOperations.h"
#include "editor/EditRecording.h"
#include "editor/MapSteps.h"
#include "editor/MissionCheck.h"
#include "editor/Recovery.h"

namespace moxel {

namespace {

// Lets document operations ask the user without knowing the user interface. It holds only a
// reference, so it must not outlive the ui it was given.
class QuestionsThroughUi : public DocumentQuestions {
public:
    explicit QuestionsThroughUi(UserInterface& ui) : ui(ui) {}
    bool AskYesNo(const std::string& text, const std::string& caption) override {
        return ui.AskYesNo(text, caption, MessageIcon::Warning);
    }

private:
    UserInterface& ui;
};

FileDialogRequest Request(const char* title, const char* filter) {
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    return request;
}

bool DocumentOpen(const AppState& state) {
    return state.MapOpen() && state.document;
}

// The map file of the open map goes to the top of the recent missions.
void RememberLocation(AppState& state) {
    // The path is built from state.location, not from the file the user chose, so location must
    // already name the map.
    state.recentFiles.Add(MissionFilePath(state.location.directory, state.location.name, ".map"));
    if (state.window)
        state.window->RecentFilesChanged();
}

// Open's steps after the file dialog: the chosen file's map replaces the open one.
void LoadMapFile(AppState& state, const std::string& path) {
    state.editMode = EditMode::None;
    state.location = MapLocationForOpen(path);
    // The old map goes before the new one is read: if opening fails, no map is left and the mode
    // stays None.
    state.DestroyDocument();
    std::vector<std::string> loadMessages;
    state.AttachDocument(OpenMapDocument(state.window, state.location, &loadMessages));
    if (state.document) {
        state.editMode = EditMode::ObjectEdit;
        state.loadMessages = std::move(loadMessages);
        RememberLocation(state);
    }
    state.RedrawView();
}

void ImportLayer(AppState& state, UserInterface& ui, const char* title, bool height) {
    std::optional<std::string> path = ui.ChooseOpenFile(Request(title, kTargaFileFilter));
    // The document is tested after the dialog has closed, just before it is used, and not only
    // when the command starts.
    if (path && DocumentOpen(state)) {
        MapDocument& document = *state.document;
        // Made before the import overwrites the layer. On failure Finish is not called, so no step
        // enters the history.
        SettingsRecording recording(document, {height ? LayerKind::Height : LayerKind::Light});
        bool ok = height ? document.ImportHeightMap(*path) : document.ImportLightMap(*path);
        if (ok) {
            AddEditStep(
                state, recording.Finish(document, height ? "Import Heightmap" : "Import Lightmap"));
            state.RedrawView();
        } else {
            ui.ShowMessage(height ? "Failed to import heightmap" : "Failed to import lightmap",
                           kMoxelCaption, MessageIcon::None);
        }
    }
    state.ignoreNextClick = true;
}

// The map on disk is the open map now: it is not modified, and its recovery copy goes.
void MapSaved(AppState& state) {
    // Call this only after a successful write: from here on Modified compares against the present
    // position. The recovery copy and the recent list both use state.location, so Save As must
    // have settled it by now.
    state.history.MarkSaved();
    if (state.recovery)
        state.recovery->Saved(*state.document, state.location);
    RememberLocation(state);
    state.CommandsChanged();
    ReportProblemsAfterSave(state);
}

} // namespace

void NewMap(AppState& state, UserInterface& ui) {
    // Asked for any open map, changed or not; unlike Open, there is no offer to save here.
    if (state.MapOpen() && !ui.AskYesNo("All unsaved changes will be lost, are you sure?",
                                        "New Map", MessageIcon::Warning)) {
        state.RedrawView();
        return;
    }
    state.DestroyDocument();
    state.AttachDocument(NewMapDocument(state.window));
    if (state.document) {
        // An empty location sends the first Save to Save As.
        state.location = MapLocation{};
        state.editMode = EditMode::ObjectEdit;
        state.ignoreNextClick = true;
    } else {
        state.editMode = EditMode::None;
    }
    state.RedrawView();
}

void OpenMap(AppState& state, UserInterface& ui) {
    if (!OfferToSaveChanges(state, ui)) {
        state.ignoreNextClick = true;
        return;
    }
    FileDialogRequest request = Request("Open Map", kMapFileFilter);
    std::optional<std::string> path = ui.ChooseOpenFile(request);
    // Only LoadMapFile destroys the open map, so cancelling the file dialog keeps it, even after
    // No to saving.
    if (path)
        LoadMapFile(state, *path);
    state.ignoreNextClick = true;
}

std::string MissingRecentFileMessage(const std::string& path) {
    return path + " no longer exists; it is taken off the list of recent files.";
}

void OpenRecentFile(AppState& state, UserInterface& ui, std::size_t index) {
    const std::vector<std::string>& paths = state.recentFiles.Paths();
    // There are four menu entries but the list may be shorter: with two files, index 3 does
    // nothing.
    if (index >= paths.size())
        return;
    // A copy, since Remove changes the list that paths refers to, and a reference into it could
    // dangle.
    const std::string path = paths[index];
    if (!FileExistsOnDisk(path)) {
        ui.ShowMessage(MissingRecentFileMessage(path), kMoxelCaption, MessageIcon::Warning);
        state.recentFiles.Remove(path);
        if (state.window)
            state.window->RecentFilesChanged();
        return;
    }
    if (OfferToSaveChanges(state, ui))
        LoadMapFile(state, path);
    state.ignoreNextClick = true;
}

bool SaveMap(AppState& state, UserInterface& ui) {
    if (!DocumentOpen(state))
        return false;
    if (state.location.IsEmpty())
        return SaveMapAs(state, ui);
    if (!ui.AskYesNo(kOverwriteMapQuestion, kSaveMapCaption, MessageIcon::Warning))
        return false;
    if (!SaveMapDocument(*state.document, state.location))
        return false;
    MapSaved(state);
    return true;
}

bool SaveMapAs(AppState& state, UserInterface& ui) {
    if (!DocumentOpen(state))
        return false;
    FileDialogRequest request = Request("Save Map", kMapFileFilter);
    request.proposedName = state.location.name;
    request.confirmReplace = true;
    std::optional<std::string> path = ui.ChooseSaveFile(request);
    bool saved = false;
    if (path) {
        saved = SaveMapDocumentAs(*state.document, *path, state.location);
        if (saved) {
            MapSaved(state);
        }
    }
    state.ignoreNextClick = true;
    return saved;
}

void RunImportHeightmap(AppState& state, UserInterface& ui) {
    ImportLayer(state, ui, "Import Height Map", true);
}

void RunImportLightmap(AppState& state, UserInterface& ui) {
    ImportLayer(state, ui, "Import Light Map", false);
}

void RunGenerateBriefingmap(AppState& state, UserInterface& ui) {
    if (!DocumentOpen(state))
        return;
    QuestionsThroughUi questions(ui);
    GenerateBriefingMap(*state.document, state.location, questions);
}

void RunExportTexturemap(AppState& state, UserInterface& ui) {
    if (!DocumentOpen(state))
        return;
    FileDialogRequest request = Request("Export Texture Map", kTargaFileFilter);
    request.confirmReplace = true;
    std::optional<std::string> path = ui.ChooseSaveFile(request);
    if (path) {
        ExportTextureMap(*state.document, *path);
        state.RedrawView();
    }
    state.ignoreNextClick = true;
}

std::string SaveChangesQuestion(const AppState& state) {
    const std::string& name = state.location.name;
    return "Save changes to " + (name.empty() ? std::string("the new map") : name) + "?";
}

bool OfferToSaveChanges(AppState& state, UserInterface& ui) {
    if (!state.Modified())
        return true;
    switch (ui.AskYesNoCancel(SaveChangesQuestion(state), kMoxelCaption, MessageIcon::Warning)) {
    case Answer::Yes:
        // Yes can still end in false: declining the overwrite question, cancelling Save As or a
        // failed write all stop the caller before it replaces or closes the map.
        return SaveMap(state, ui);
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

bool CloseMainWindow(AppState& state, UserInterface& ui) {
    if (!OfferToSaveChanges(state, ui)) {
        state.ignoreNextClick = true;
        return false;
    }
    // Destroyed only once the answer is in; after a refusal the map stays open.
    state.DestroyDocument();
    state.editMode = EditMode::None;
    return true;
}

} // namespace moxel
