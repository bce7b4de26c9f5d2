#pragma once
// What the editor asks of its main window beyond what a document asks of it (title and tool
// panel): to follow a change of the state that the commands' enabled and checked marks read,
// and to show a status text.

#include "document/MapDocument.h"

#include <string>

namespace moxel {

class EditorWindow : public DocumentWindow {
public:
    // A mode, the open map, the layer, a view toggle or what Undo can undo may have changed.
    virtual void CommandsChanged() {}
    // The list of recent missions changed: the File menu shows it, the settings keep it.
    virtual void RecentFilesChanged() {}
    // A message in the status bar that asks nothing, until something else is shown there;
    // empty clears it.
    virtual void ShowStatusText(const std::string& text) { (void)text; }
};

} // namespace moxel
