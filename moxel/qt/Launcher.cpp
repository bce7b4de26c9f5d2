/*
 * Brings the editor up in a game directory: it settles on the directory, makes it current, creates
 * the autosave and calls StartEditor. A failure before that call returns early with an exit code
 * and no autosave. The remembered directory is written or removed only once the outcome of the
 * start is known.
 */
#include "qt/Launcher.h"

#include "editor/AppState.h"
#include "editor/GameDirectory.h"
#include "editor/Recovery.h"
#include "editor/UserInterface.h"
#include "qt/MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <cstdio>

namespace moxel {

namespace {

// Returned for bad arguments and also for a directory that cannot be made current.
constexpr int kExitUsage = 2;
// No game directory: the chooser was cancelled or the chosen one holds no archive.
constexpr int kExitNoGame = 1;

// The message on standard error as well: a launcher's user sees the box, a shell's the line.
void Refuse(UserInterface& ui, const QString& text) {
    std::fprintf(stderr, "moxel: %s\n", text.toLocal8Bit().constData());
    ui.ShowMessage(text.toStdString(), kMoxelCaption, MessageIcon::Error);
}

} // namespace

LaunchResult LaunchEditor(const QStringList& arguments, UserInterface& ui, PrintDialogs& print,
                          const std::function<void(MainWindow&)>& windowCreated) {
    LaunchResult result;
    QString error;
    const std::optional<QString> data = DataDirectoryArgument(arguments, error);
    if (!error.isEmpty()) {
        Refuse(ui, error);
        result.exitCode = kExitUsage;
        return result;
    }
    // Both names must be set before the QSettings below is built, because its default constructor
    // finds its store by them.
    QCoreApplication::setOrganizationName(kSettingsOrganization);
    QCoreApplication::setApplicationName(kSettingsApplication);
    QSettings settings;
    GameDirectory game;
    // A directory from the arguments skips the search, and with it the stored setting and the
    // questions to the person.
    if (data) {
        game.directory = data->toStdString();
    } else {
        game =
            FindGameDirectory(QDir::currentPath().toStdString(),
                              settings.value(kGameDirectorySetting).toString().toStdString(), ui);
        if (game.status != GameDirectoryStatus::Found) {
            result.exitCode = kExitNoGame;
            return result;
        }
    }
    const QString directory = QString::fromStdString(game.directory);
    // An empty name leaves the working directory as it is.
    if (!directory.isEmpty() && !QDir::setCurrent(directory)) {
        Refuse(ui, "Cannot use the data directory " + directory);
        result.exitCode = kExitUsage;
        return result;
    }

    // In place before the editor starts; a failed start drops it again below, so the caller gets
    // an autosave only with a running editor.
    result.autosave = std::make_unique<Autosave>(TheAppState());
    result.started = StartEditor(ui, print, windowCreated);
    result.exitCode = ExitCodeFor(result.started.status);
    if (result.started.status == StartUpStatus::Started)
        OfferRecoveryCopies(TheAppState(), ui);
    else
        result.autosave.reset();
    // A chosen directory on which the start failed is not stored.
    if (result.started.status == StartUpStatus::Started && game.chosen)
        settings.setValue(kGameDirectorySetting, QDir(directory).absolutePath());
    else if (result.started.status != StartUpStatus::Started && game.remembered)
        // Asked for again next time rather than failing the same way on every start.
        settings.remove(kGameDirectorySetting);
    return result;
}

} // namespace moxel
