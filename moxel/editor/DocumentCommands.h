#pragma once
// The File menu's commands on the map as a whole, over the application state: the file
// dialogs and questions they show, the document operations they call, and the map directory
// and name they set. The messages of the operations themselves are theirs.

#include "editor/AppState.h"
#include "editor/UserInterface.h"

#include <string>

namespace moxel {

inline constexpr const char* kMapFileFilter = "Moxel Map Files (*.map)|*.map||";
inline constexpr const char* kTargaFileFilter = "Targa Files (*.tga)|*.tga||";

// New: asks before it replaces an open map, then a map with the default terrain in
// ObjectEdit, or no map after a failure.
void NewMap(AppState& state, UserInterface& ui);
// Open: offers to save unsaved changes, then the file dialog; loads the chosen map.
void OpenMap(AppState& state, UserInterface& ui);
// The File menu's recent mission `index`: opened as Open opens the file chosen in its dialog,
// after the same offer to save; one that no longer exists is taken off the list with a
// message instead (nothing is asked).
void OpenRecentFile(AppState& state, UserInterface& ui, std::size_t index);
// "%s no longer exists; it is taken off the list of recent files." (caption "Moxel").
std::string MissingRecentFileMessage(const std::string& path);
// Save: Save As for a map that has no directory and name, otherwise asks before it
// overwrites. True when the map was saved.
bool SaveMap(AppState& state, UserInterface& ui);
// Save As: the file dialog, then the directory rule. True when the map was saved.
bool SaveMapAs(AppState& state, UserInterface& ui);
void RunImportHeightmap(AppState& state, UserInterface& ui);
void RunImportLightmap(AppState& state, UserInterface& ui);
void RunGenerateBriefingmap(AppState& state, UserInterface& ui);
void RunExportTexturemap(AppState& state, UserInterface& ui);

// "Save changes to hill?" ("the new map" for a map never saved).
std::string SaveChangesQuestion(const AppState& state);
// Before unsaved work would be lost (closing, Open): asks the question above with Yes, No
// and Cancel when the map was changed since it was made, loaded or saved. Yes saves as Save
// does. True when the caller may go on: nothing was changed, No, or a successful save.
bool OfferToSaveChanges(AppState& state, UserInterface& ui);

// Closing the main window (Exit or the window's close): OfferToSaveChanges; when the window
// may close, destroys the open map. The window then releases the display.
bool CloseMainWindow(AppState& state, UserInterface& ui);

} // namespace moxel
