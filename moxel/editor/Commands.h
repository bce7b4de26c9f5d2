#pragma once
// Runs a command of the command table over the application state. Only what needs the
// window itself (printing, closing) is left to the window.

#include "editor/AppState.h"
#include "editor/UserInterface.h"

#include <cstdint>

namespace moxel {

enum class CommandOutcome {
    Disabled,  // not run: unknown, or its enabling rule says no
    Done,      // carried out
    ForWindow, // enabled, and the window carries it out (Print, Print Preview, Print Setup,
               // Exit, Check Mission, Find and Find Usages)
};

CommandOutcome RunCommand(std::int32_t id, AppState& state, UserInterface& ui);

} // namespace moxel
