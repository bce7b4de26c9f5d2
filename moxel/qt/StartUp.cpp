#include "qt/StartUp.h"

#include "datafiles/BaseDirectory.h"
#include "editor/AppState.h"
#include "editor/MapViewController.h"
#include "editor/UserInterface.h"
#include "imaging/Display.h"
#include "qt/MainWindow.h"
#include "qt/MapViewWidget.h"
#include "qt/QtDisplay.h"
#include "refdata/GameArchives.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace moxel {

namespace {

// Creating the map view: base directory, display, archives. False after the failure's
// message; whatever was made is released by the caller.
StartUpStatus CreateMapView(AppState& state, MainWindow& window, UserInterface& ui) {
    SetBaseDirectory(QDir::currentPath().toStdString());
    state.ignoreNextClick = false;
    QScreen* screen = QGuiApplication::primaryScreen();
    // The screen's own pixels: the map is drawn at the density the screen shows.
    const QSize pixels = screen ? screen->size() * screen->devicePixelRatio() : QSize();
    const bool created =
        screen &&
        CreateDisplay(std::make_unique<QtDisplay>(window.View(), pixels.width(), pixels.height()));
    if (!created) {
        ui.ShowMessage("Failed to initialize video subsystem", kMoxelCaption, MessageIcon::None);
        return StartUpStatus::NoDisplay;
    }
    if (!MountGameArchives())
        return StartUpStatus::ArchiveFailed;
    return StartUpStatus::Started;
}

// At the top-left corner of the screen, the whole window (frame included) the size of the
// screen's available area.
void PlaceMainWindow(MainWindow& window) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(800, 600);
    window.move(0, 0);
    window.resize(available);
    window.show();
    const QSize frame = window.frameGeometry().size() - window.size();
    if (!frame.isEmpty())
        window.resize(available - frame);
}

} // namespace

StartUpResult StartEditor(UserInterface& ui, PrintDialogs& print,
                          const std::function<void(MainWindow&)>& windowCreated) {
    QCoreApplication::setOrganizationName(kSettingsOrganization);
    QCoreApplication::setApplicationName(kSettingsApplication);

    AppState& state = TheAppState();
    StartUpResult result;
    auto window = std::make_unique<MainWindow>(state, ui, print);
    if (windowCreated)
        windowCreated(*window);

    result.status = CreateMapView(state, *window, ui);
    if (result.status != StartUpStatus::Started) {
        // Only a display this start-up made is released; one that was there stays.
        if (result.status == StartUpStatus::ArchiveFailed)
            DestroyDisplay();
        return result;
    }

    state.editMode = EditMode::None;
    window->SetViewController(std::make_unique<MapViewController>(state, ui));
    PlaceMainWindow(*window);
    window->View().setFocus();
    window->RefreshCommands();
    ui.ShowAbout();
    result.window = std::move(window);
    return result;
}

int ExitCodeFor(StartUpStatus status) {
    return status == StartUpStatus::Started ? 0 : 1;
}

std::optional<QString> DataDirectoryArgument(const QStringList& arguments, QString& error) {
    std::optional<QString> directory;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--data") {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                error = "--data needs a directory";
                return std::nullopt;
            }
            directory = arguments[++i];
        } else if (argument.startsWith("--data=")) {
            directory = argument.mid(7);
            if (directory->isEmpty()) {
                error = "--data needs a directory";
                return std::nullopt;
            }
        }
    }
    return directory;
}

} // namespace moxel
