#pragma once
// What the program does around the editor's own start-up: it finds the game's directory
// (--data DIR, the working directory, the remembered one or one the person chooses), makes it
// current, and starts the editor there; then it starts the autosave and offers the recovery
// copies that an editor ended by a crash or a kill left. The chosen directory is remembered in
// the toolkit's settings once the editor has started on it.

#include "qt/Autosave.h"
#include "qt/StartUp.h"

#include <QStringList>

#include <functional>

namespace moxel {

// The toolkit settings key of the remembered game directory.
inline constexpr const char* kGameDirectorySetting = "GameDirectory";

struct LaunchResult {
    // The program's exit code when it ends without running (no window).
    int exitCode = 0;
    // Outlives the window, whose map removes its recovery copy when it goes.
    std::unique_ptr<Autosave> autosave;
    StartUpResult started;
};

// `arguments` are the program's (the first is its name).
LaunchResult LaunchEditor(const QStringList& arguments, UserInterface& ui, PrintDialogs& print,
                          const std::function<void(MainWindow&)>& windowCreated = {});

} // namespace moxel
