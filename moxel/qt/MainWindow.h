#pragma once
// Moxel's main window: menu bar, toolbar, the map view and the status bar, all built from the
// command table. Every command goes through the table, which runs it only while its rule
// enables it; the menus, buttons and check marks follow the application state.

#include "editor/EditorWindow.h"

#include <QMainWindow>
#include <QPrinter>

#include <map>
#include <memory>

class QAction;
class QLabel;
class QMenu;

namespace moxel {

struct AppState;
class FindBar;
class MapViewWidget;
class MissionCheckDock;
class PrintDialogs;
class ToolPanelWidget;
class UserInterface;
class ViewController;

class MainWindow : public QMainWindow, public EditorWindow {
public:
    MainWindow(AppState& state, UserInterface& ui, PrintDialogs& print);
    ~MainWindow() override;

    MapViewWidget& View() { return *view; }
    ToolPanelWidget& ToolPanel() { return *toolPanel; }
    FindBar& Finder() { return *findBar; }
    // Check Mission's window; null until the command first ran.
    MissionCheckDock* CheckDock() const { return checkDock; }
    // The action of a command (menu item, toolbar button and shortcut share it); null for a
    // number that is not a command.
    QAction* Action(std::int32_t commandId) const;
    QMenu* ContextMenu() const { return contextMenu; }
    QToolBar* ToolBar() const { return toolBar; }
    // The status bar's idle message and the three lock indicators.
    QLabel* ReadyLabel() const { return readyLabel; }
    QLabel* CapsLockIndicator() const { return capsLock; }
    QLabel* NumLockIndicator() const { return numLock; }
    QLabel* ScrollLockIndicator() const { return scrollLock; }
    QPrinter& Printer() { return printer; }

    // Runs a command through the table (nothing when it is disabled), then follows the state.
    void Execute(std::int32_t commandId);
    // Enabled and checked state of every command.
    void RefreshCommands();
    // Whether the toolbar and the status bar are shown.
    void RefreshBars();
    // The view's controller, owned by the window; may be null.
    void SetViewController(std::unique_ptr<ViewController> controller);

    // What the document and the editor ask of their window.
    void SetTitle(const std::string& title) override;
    void ShowStatusText(const std::string& text) override;
    void ToolPanelChanged() override;
    void CommandsChanged() override { RefreshCommands(); }
    void RecentFilesChanged() override;
    bool CreateToolPanelWindow(ToolPanelModel& panel) override;
    void DestroyToolPanelWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // No toolbar toggles on a right click: the View menu shows and hides it.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void PrintView();
    // The title the map gave, marked while the map has unsaved changes.
    void ShowTitle();
    // The recent-file entries of the File menu show the state's list.
    void RefreshRecentFiles();
    // Whether the system clipboard holds text the editor may paste.
    void FollowClipboard();
    void ShowMissionCheck();
    void UpdateLockIndicators(quint32 nativeModifiers, int key);

    AppState& state;
    UserInterface& ui;
    PrintDialogs& print;
    MapViewWidget* view = nullptr;
    ToolPanelWidget* toolPanel = nullptr;
    FindBar* findBar = nullptr;
    MissionCheckDock* checkDock = nullptr;
    std::unique_ptr<ViewController> controller;
    std::map<std::int32_t, QAction*> actions;
    QMenu* contextMenu = nullptr;
    QToolBar* toolBar = nullptr;
    QLabel* readyLabel = nullptr;
    QLabel* capsLock = nullptr;
    QLabel* numLock = nullptr;
    QLabel* scrollLock = nullptr;
    bool scrollLockOn = false;
    QString documentTitle;
    QPrinter printer;
};

// "Untitled - Moxel": the title before any map was made.
inline constexpr const char* kUntitledTitle = "Untitled - Moxel";

} // namespace moxel
