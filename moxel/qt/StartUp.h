#pragma once
// The editor's start-up: the main window, the base directory, the display, the game's
// archives, then the window on screen and the About box. A failure ends the start-up with a
// status instead of ending the process, so that the program decides how to end.

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace moxel {

class MainWindow;
class PrintDialogs;
class UserInterface;

enum class StartUpStatus {
    Started,
    NoDisplay,     // "Failed to initialize video subsystem"
    ArchiveFailed, // "Failed to access datafile NAME"
};

struct StartUpResult {
    StartUpStatus status = StartUpStatus::Started;
    // The shown main window; null unless started.
    std::unique_ptr<MainWindow> window;
};

// The toolkit's settings are kept under these names.
inline constexpr const char* kSettingsOrganization = "Local AppWizard-Generated Applications";
inline constexpr const char* kSettingsApplication = "Moxel";

// `windowCreated` is called with the main window before anything is shown, so that the
// program can give its dialogs their owner.
StartUpResult StartEditor(UserInterface& ui, PrintDialogs& print,
                          const std::function<void(MainWindow&)>& windowCreated = {});

// The program's exit code for a start-up that did not succeed.
int ExitCodeFor(StartUpStatus status);

// The program's own argument: "--data DIR" (or "--data=DIR"). Nothing when absent; the other
// arguments are the toolkit's or are ignored. `error` is set for "--data" without a directory.
std::optional<QString> DataDirectoryArgument(const QStringList& arguments, QString& error);

} // namespace moxel
