/*
 * Keeps three process-wide values behind accessor functions. The two pointers are stored without
 * taking ownership, so an installed object must outlive its use here, and callers change the clone
 * settings in place through the returned reference.
 */
#include "scripting/ScriptingUserInterface.h"

namespace moxel {
namespace {

ScriptingUserInterface* gUserInterface = nullptr;
PropScriptReader* gPropReader = nullptr;
CloneSettings gCloneSettings;

} // namespace

void SetScriptingUserInterface(ScriptingUserInterface* ui) {
    gUserInterface = ui;
}

ScriptingUserInterface* CurrentScriptingUserInterface() {
    return gUserInterface;
}

void SetPropScriptReader(PropScriptReader* reader) {
    gPropReader = reader;
}

PropScriptReader* CurrentPropScriptReader() {
    return gPropReader;
}

CloneSettings& RememberedCloneSettings() {
    return gCloneSettings;
}

void ResetCloneSettings() {
    gCloneSettings = CloneSettings{};
}

} // namespace moxel
