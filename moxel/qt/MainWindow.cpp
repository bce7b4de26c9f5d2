/*
 * Builds the menus, the toolbar and the context menu from the command table and sends each
 * triggered action through Execute. There RunCommand does the editor's part and answers ForWindow
 * for what needs a window, such as printing or the Find bar; afterwards the matches, the command
 * states and the bars are brought up to date. The window enters itself and its controller in the
 * shared AppState, through which the editor calls back, and takes both out again when it goes.
 * Recent files are kept in QSettings, and clipboard changes are followed by signal.
 */
#include "qt/MainWindow.h"

#include "editor/AppState.h"
#include "editor/CommandTable.h"
#include "editor/Commands.h"
#include "editor/DocumentCommands.h"
#include "editor/MapViewGeometry.h"
#include "editor/MissionRecords.h"
#include "editor/MissionSearch.h"
#include "editor/UserInterface.h"
#include "editor/ViewController.h"
#include "imaging/Display.h"
#include "qt/FindBar.h"
#include "qt/MapViewWidget.h"
#include "qt/MissionCheckDock.h"
#include "qt/PrintDialogs.h"
#include "qt/ToolPanelWidget.h"
#include "qt/ToolbarImages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace moxel {

namespace {

QString Text(const char* text) {
    return QString::fromLatin1(text);
}
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Where the settings keep the recent missions: "File1" to "File4" of this group.
constexpr const char* kRecentFileGroup = "Recent File List";

// Reserves the width of the given text plus 8 pixels, so the status bar does not shift when an
// indicator is emptied. The label starts without text.
QLabel* Indicator(const char* widest) {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 8);
    return label;
}

} // namespace

MainWindow::MainWindow(AppState& state, UserInterface& ui, PrintDialogs& print)
    : state(state), ui(ui), print(print) {
    setWindowIcon(ProgramIcon());
    setWindowTitle(kUntitledTitle);
    view = new MapViewWidget(this);
    setCentralWidget(view);
    toolPanel = new ToolPanelWidget(state, ui, this);
    addDockWidget(Qt::RightDockWidgetArea, toolPanel);
    findBar = new FindBar(state, this);
    addDockWidget(Qt::BottomDockWidgetArea, findBar);
    // The tool panel keeps its whole height; Check Mission's window lies below the view.
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    // The actions come first: the menus and the toolbar look them up by command id.
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    view->SetContextMenu([this](const QPoint& at) {
        RefreshCommands();
        contextMenu->exec(at);
    });
    // Set after the docks and bars exist, because calls such as ToolPanelChanged use them without
    // a null check.
    state.window = this;
    // Installed on the application, so lock keys are noticed whichever widget has the focus.
    qApp->installEventFilter(this);
    QSettings settings;
    settings.beginGroup(kRecentFileGroup);
    // The keys count from 1, and an absent one reads as an empty string.
    std::vector<std::string> recent;
    for (std::size_t i = 1; i <= kRecentFileCount; ++i)
        recent.push_back(settings.value(QString("File%1").arg(i)).toString().toStdString());
    state.recentFiles.Set(recent);
    RefreshRecentFiles();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { FollowClipboard(); });
    // The signal tells of later changes only; what the clipboard holds now is read once here.
    FollowClipboard();
    RefreshCommands();
    RefreshBars();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The state is cleaned up only if it still belongs to this window. The document goes while
    // state.window and the docks are still there, so its calls to the window find them.
    if (state.window == this) {
        state.DestroyDocument();
        state.editMode = EditMode::None;
        state.window = nullptr;
    }
    if (state.view == controller.get())
        state.view = nullptr;
    // The view widget is a child and is deleted after this class's members, so it must let go of
    // the controller before the controller is destroyed.
    view->SetController(nullptr);
}

void MainWindow::CreateActions() {
    for (const Command& command : Commands()) {
        auto* action = new QAction(Text(command.menuText), this);
        QList<QKeySequence> keys;
        // The shortcut slots may hold null, which means no key.
        for (const char* key : command.shortcuts)
            if (key)
                keys << QKeySequence::fromString(Text(key), QKeySequence::PortableText);
        action->setShortcuts(keys);
        action->setStatusTip(Text(StatusBarText(command)));
        const std::string tip = ToolTipText(command);
        action->setToolTip(Text(tip.empty() ? StatusBarText(command) : tip));
        // RefreshCommands asks for the checked state of checkable actions only, so a command
        // without such a rule is never asked.
        action->setCheckable(command.checked != nullptr);
        const QIcon icon = ToolbarIcon(command.id);
        if (!icon.isNull())
            action->setIcon(icon);
        // Menus show their own icons nowhere: the pictures are the toolbar's.
        action->setIconVisibleInMenu(false);
        const std::int32_t id = command.id;
        // Connected to triggered and not to toggled: setChecked in RefreshCommands emits only the
        // latter, so following the state cannot run a command.
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        actions[id] = action;
    }
}

void MainWindow::CreateMenus() {
    for (const Menu& menu : MenuBar()) {
        QMenu* qmenu = menuBar()->addMenu(Text(menu.title));
        // An id listed here must be in the command table, or Action gives null.
        for (std::int32_t id : menu.items) {
            if (id == kSeparator)
                qmenu->addSeparator();
            else
                qmenu->addAction(Action(id));
        }
        connect(qmenu, &QMenu::aboutToShow, this, [this] { RefreshCommands(); });
    }
    // Menu items carry their shortcuts; the window's actions make them work anywhere in it.
    for (const auto& [id, action] : actions)
        if (!action->shortcuts().isEmpty())
            addAction(action);
    // The context menu's items show the view's own keys; they have no shortcuts.
    contextMenu = new QMenu(this);
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    for (std::int32_t id : moxel::ContextMenu()) {
        if (id == kSeparator)
            contextMenu->addSeparator();
        else
            contextMenu->addAction(Action(id));
    }
    connect(contextMenu, &QMenu::aboutToShow, this, [this] { RefreshCommands(); });
}

void MainWindow::CreateToolBar() {
    toolBar = addToolBar("Toolbar");
    toolBar->setObjectName("Toolbar");
    toolBar->setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    toolBar->setFloatable(false);
    for (std::int32_t id : ToolbarButtons()) {
        if (id == kSeparator)
            toolBar->addSeparator();
        else
            toolBar->addAction(Action(id));
    }
}

void MainWindow::CreateStatusBar() {
    readyLabel = new QLabel("Ready");
    // An ordinary status bar widget, covered while a message is shown; the permanent indicators
    // stay visible beside the message.
    statusBar()->addWidget(readyLabel, 1);
    capsLock = Indicator("CAP");
    numLock = Indicator("NUM");
    scrollLock = Indicator("SCRL");
    statusBar()->addPermanentWidget(capsLock);
    statusBar()->addPermanentWidget(numLock);
    statusBar()->addPermanentWidget(scrollLock);
}

// Looks up with find because operator[] would add a null entry for an unknown id, and
// RefreshCommands dereferences every entry.
QAction* MainWindow::Action(std::int32_t commandId) const {
    auto it = actions.find(commandId);
    return it == actions.end() ? nullptr : it->second;
}

void MainWindow::Execute(std::int32_t commandId) {
    const CommandOutcome outcome = RunCommand(commandId, state, ui);
    // Opening the Find bar changes neither the map nor a command's state, so the refreshing below
    // is skipped.
    if (outcome == CommandOutcome::ForWindow && commandId == CommandId::Find) {
        findBar->Open();
        return;
    }
    if (outcome == CommandOutcome::ForWindow && commandId == CommandId::FindUsages) {
        // The object is sought where the right button was last pressed, turned from view into map
        // coordinates. Where nothing is found the bar stays as it is.
        const MapPoint p = ViewToMap(state.mapView, state.lastRightPressX, state.lastRightPressY);
        if (const MissionObject* object = UsagesObjectAt(*state.document, p))
            findBar->ShowUsages(*object);
        return;
    }
    if (outcome == CommandOutcome::ForWindow) {
        switch (commandId) {
        case CommandId::FilePrint:
            if (print.ChoosePrinter(printer, this))
                PrintView();
            break;
        case CommandId::FilePrintPreview:
            print.Preview(printer, this,
                          [this](QPrinter* target) { PrintPicture(*target, view->WindowImage()); });
            break;
        case CommandId::FilePrintSetup:
            print.SetUp(printer, this);
            break;
        // Returns at once, since closeEvent has either refreshed the commands after a refusal or
        // already taken down the controller and the display.
        case CommandId::AppExit:
            close();
            return;
        // ShowMissionCheck refreshes its own dock, so the steps after the switch are not needed.
        case CommandId::CheckMission:
            ShowMissionCheck();
            RefreshCommands();
            return;
        default:
            break;
        }
        state.ignoreNextClick = true;
    }
    // A command may have changed the map or made another: the matches follow, and findings
    // of the map that was open before belong to no map now.
    findBar->Refresh();
    // The recent-file commands are tested as one range, so their ids must be consecutive;
    // RefreshRecentFiles counts on that too.
    const bool otherMap =
        commandId == CommandId::FileNew || commandId == CommandId::FileOpen ||
        (commandId >= CommandId::RecentFile && commandId <= CommandId::RecentFile4);
    if (checkDock && checkDock->isVisible() && otherMap)
        checkDock->Refresh();
    RefreshCommands();
    RefreshBars();
}

// The dock is made on the first call and reused afterwards, so other code must expect checkDock to
// be null.
void MainWindow::ShowMissionCheck() {
    if (!checkDock) {
        checkDock = new MissionCheckDock(state, this);
        addDockWidget(Qt::BottomDockWidgetArea, checkDock);
        checkDock->SetWentToFinding([this](int actionIndex) {
            // The panel shows the script the finding made current; its action is selected
            // in it now.
            if (actionIndex >= 0)
                toolPanel->Actions()->setCurrentRow(actionIndex);
            RefreshCommands();
        });
    }
    checkDock->Refresh();
    checkDock->show();
    checkDock->raise();
}

void MainWindow::PrintView() {
    PrintPicture(printer, view->WindowImage());
}

// Brings each action's enabled state, check mark and text in line with the state. Disabled actions
// do not answer their shortcuts either, so this has to run after whatever may change a command's
// rule.
void MainWindow::RefreshCommands() {
    for (const auto& [id, action] : actions) {
        action->setEnabled(IsCommandEnabled(state, id));
        if (action->isCheckable())
            action->setChecked(IsCommandChecked(state, id));
        // The text is set only when it differs, which spares menus and toolbar needless updates.
        if (const Command* command = FindCommand(id))
            if (const QString text = Text(MenuText(state, *command)); action->text() != text)
                action->setText(text);
    }
    // Changes to the map lead here as well, so the title's mark is kept current along with the
    // commands.
    ShowTitle();
}

void MainWindow::ShowTitle() {
    // Until a map gives a title, the one set by the constructor stands.
    if (documentTitle.isEmpty())
        return;
    // "hill* - Moxel Version 3.601" while the map has changes that are not on disk.
    QString text = documentTitle;
    if (state.Modified()) {
        // In "hill - Moxel" the separator is found at 4, and inserting there gives "hill* -
        // Moxel". A title without a separator gets the mark at its end.
        const qsizetype dash = text.indexOf(" - ");
        text.insert(dash < 0 ? text.size() : dash, '*');
    }
    if (windowTitle() != text)
        setWindowTitle(text);
}

void MainWindow::RecentFilesChanged() {
    RefreshRecentFiles();
    QSettings settings;
    settings.beginGroup(kRecentFileGroup);
    const std::vector<std::string>& paths = state.recentFiles.Paths();
    // Keys beyond the end of the list are removed, so a list that became shorter leaves no old
    // paths behind: with two paths, File3 and File4 go.
    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        const QString key = QString("File%1").arg(i + 1);
        if (i < paths.size())
            settings.setValue(key, QString::fromStdString(paths[i]));
        else
            settings.remove(key);
    }
    RefreshCommands();
}

void MainWindow::RefreshRecentFiles() {
    const std::vector<std::string>& paths = state.recentFiles.Paths();
    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        const std::int32_t id = CommandId::RecentFile + std::int32_t(i);
        QAction* entry = Action(id);
        // FindCommand is dereferenced unchecked, so the table must hold an entry for every
        // recent-file id.
        entry->setText(Text(MenuText(state, *FindCommand(id))));
        // The first entry stands, greyed, for an empty list.
        entry->setVisible(i < paths.size() || i == 0);
    }
}

void MainWindow::FollowClipboard() {
    // The clipboard may give no data at all. Records in the editor's own format count as text
    // here, even when no plain text comes with them.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    state.clipboardHasText = data && (data->hasText() || data->hasFormat(kRecordsMimeType));
    RefreshCommands();
}

void MainWindow::RefreshBars() {
    toolBar->setVisible(state.toolbarShown);
    statusBar()->setVisible(state.statusBarShown);
}

void MainWindow::SetViewController(std::unique_ptr<ViewController> newController) {
    // The state must drop the old controller before the assignment below destroys it; a view that
    // someone else entered is left alone.
    if (state.view == controller.get())
        state.view = nullptr;
    controller = std::move(newController);
    view->SetController(controller.get());
    if (controller)
        state.view = controller.get();
}

void MainWindow::SetTitle(const std::string& title) {
    // The title is kept without the mark, so ShowTitle can build it afresh each time and marks
    // never pile up.
    documentTitle = Text(title);
    ShowTitle();
}

// Clearing the message uncovers the Ready label again.
void MainWindow::ShowStatusText(const std::string& text) {
    if (text.empty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(Text(text));
}

void MainWindow::ToolPanelChanged() {
    toolPanel->Refresh();
    findBar->Refresh();
}

bool MainWindow::CreateToolPanelWindow(ToolPanelModel& panel) {
    const bool attached = toolPanel->Attach(panel);
    findBar->Refresh();
    return attached;
}

// The list of matches is emptied along with the panel, so no row is left that leads into a map
// that is going.
void MainWindow::DestroyToolPanelWindow() {
    toolPanel->Detach();
    findBar->Forget();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // When closing is refused the window stays open, and the commands are refreshed because the
    // attempt may have changed the state.
    if (!CloseMainWindow(state, ui)) {
        event->ignore();
        RefreshCommands();
        return;
    }
    // The controller is let go first, so it no longer exists when the display is destroyed.
    SetViewController(nullptr);
    DestroyDisplay();
    event->accept();
}

// Key events are only watched and then passed on, so the widget they are meant for still gets
// them.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A release passes 0 as its key, so Scroll Lock changes on the press alone.
        UpdateLockIndicators(key->nativeModifiers(),
                             event->type() == QEvent::KeyPress ? key->key() : 0);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::UpdateLockIndicators(quint32 nativeModifiers, int key) {
    // The window system's modifier state carries Caps Lock and Num Lock (X11 and Wayland
    // masks); Scroll Lock is not a modifier there, so its key presses are followed.
    const QString platform = QGuiApplication::platformName();
    // On other platforms these two indicators keep the empty text they were made with.
    if (platform == "xcb" || platform.startsWith("wayland")) {
        capsLock->setText(nativeModifiers & 0x02 ? "CAP" : "");
        numLock->setText(nativeModifiers & 0x10 ? "NUM" : "");
    }
    if (key == Qt::Key_ScrollLock)
        scrollLockOn = !scrollLockOn;
    scrollLock->setText(scrollLockOn ? "SCRL" : "");
}

} // namespace moxel
