#pragma once
// The editor's command table: every menu, toolbar and shortcut command with its number,
// texts, shortcuts and the rules that enable and check it, as plain data over the
// application state. The window builds its menus, toolbar and shortcuts from it and asks it
// before running anything: a disabled command never runs.

#include "editor/AppState.h"

#include <array>
#include <cstdint>
#include <span>

namespace moxel {

namespace CommandId {
enum : std::int32_t {
    FileNew = 57600,
    FileOpen = 57601,
    FileSave = 57603,
    FileSaveAs = 57604,
    ImportHeightmap = 32776,
    ImportLightmap = 32777,
    GenerateBriefingmap = 32795,
    ExportTexturemap = 32798,
    FilePrint = 57607,
    FilePrintPreview = 57609,
    FilePrintSetup = 57606,
    // The four entries of the recent-file list; the first stands for the list while it is
    // empty.
    RecentFile = 57616,
    RecentFile2 = 57617,
    RecentFile3 = 57618,
    RecentFile4 = 57619,
    AppExit = 57665,
    EditUndo = 57643,
    EditRedo = 57644,
    EditCut = 57635,
    EditCopy = 57634,
    EditPaste = 57637,
    Measure = 32788,
    Playfield = 32791,
    Environment = 32779,
    MissionConfig = 32792,
    Session = 32800,
    CheckMission = 32802,
    ViewToolbar = 59392,
    ViewStatusBar = 59393,
    ViewProps = 32801,
    ViewObjects = 32780,
    ViewObjectTypes = 32781,
    ViewObjectNames = 32782,
    ViewObjectRotations = 32797,
    ViewOrderPoints = 32789,
    ViewGrid = 32783,
    ViewHeightMap = 32784,
    ViewTextureMap = 32785,
    ViewLightMap = 32786,
    ViewSlopeMap = 32796,
    AppAbout = 57664,
    InsertObject = 32771,
    DeleteObject = 32772,
    EditObject = 32773,
    CloneObject = 32775,
    Find = 32810,
    FindUsages = 32811,
    WholeMap = 32812,
};
} // namespace CommandId

struct Command {
    std::int32_t id;
    // With its mnemonic ('&') and, after a tab, the shortcut it shows.
    const char* menuText;
    // Up to two key sequences in portable text ("Ctrl+N", "Alt+Backspace", "Shift+Del",
    // "1"); null where there is none.
    std::array<const char*, 2> shortcuts;
    // The part before the line feed goes to the status bar, the part after it is the tool
    // tip. Empty for the context-menu commands.
    const char* statusText;
    bool (*enabled)(const AppState& state);
    // Null for commands that are never checked.
    bool (*checked)(const AppState& state);
};

// Every command, in no particular order.
std::span<const Command> Commands();
// The menu text as the state has it now: Undo and Redo name the step they would take
// ("&Undo Paint\tCtrl+Z"), the recent-file entries their files; every other command keeps
// its own.
std::string MenuText(const AppState& state, const Command& command);
// Null for a number that is not a command.
const Command* FindCommand(std::int32_t id);
// False for a number that is not a command.
bool IsCommandEnabled(const AppState& state, std::int32_t id);
bool IsCommandChecked(const AppState& state, std::int32_t id);

// The status bar's and the tool tip's halves of a status text.
std::string StatusBarText(const Command& command);
std::string ToolTipText(const Command& command);

// Menus, their items in order; a 0 item is a separator.
inline constexpr std::int32_t kSeparator = 0;
struct Menu {
    const char* title;
    std::span<const std::int32_t> items;
};
// "&File", "&Edit", "&View", "&Help".
std::span<const Menu> MenuBar();
// The map view's context menu: Insert, Delete, Edit, Clone, Find Usages.
std::span<const std::int32_t> ContextMenu();
// New, Open, Save, |, Cut, Copy, Paste, |, Undo, Redo, |, Print, |, About.
std::span<const std::int32_t> ToolbarButtons();

} // namespace moxel
