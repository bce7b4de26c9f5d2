#pragma once
// What the program does before the editor's own start-up: it finds the game's directory
// (--data DIR, the working directory, the remembered one or one the person chooses), makes it
// current, and starts the editor there. The chosen directory is remembered in the toolkit's
// settings once the editor has started on it.

#include <QStringList>

#include <functional>

#include "qt/StartUp.h"

namespace moxel {

// The toolkit settings key of the remembered game directory.
inline constexpr const char* kGameDirectorySetting = "GameDirectory";

struct LaunchResult {
    // The program's exit code when it ends without running (no window).
    int exitCode = 0;
    StartUpResult started;
};

// `arguments` are the program's (the first is its name).
LaunchResult LaunchEditor(const QStringList& arguments, UserInterface& ui, PrintDialogs& print,
                          const std::function<void(MainWindow&)>& windowCreated = {});

} // namespace moxel
