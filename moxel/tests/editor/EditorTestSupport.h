#pragma once
// The editor's tests run over the invented game data set, written once per test program, with
// a fresh application state, a scripted user interface and a window that records what the
// document asked of it. Missions are saved into a temporary directory of each test.

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "document/MapDocument.h"
#include "editor/AppState.h"
#include "editor/EditHistory.h"
#include "editor/ViewController.h"
#include "refdata/GameArchives.h"
#include "support/DemoDataDirectory.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "tool/DemoData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace moxel::test {

// What the document and the editor asked of their window.
class RecordingWindow : public EditorWindow {
public:
    void SetTitle(const std::string& t) override { titles.push_back(t); }
    void CommandsChanged() override { ++commandsChanged; }
    void ShowStatusText(const std::string& t) override { statusTexts.push_back(t); }
    std::string Title() const { return titles.empty() ? std::string() : titles.back(); }
    std::vector<std::string> titles;
    std::vector<std::string> statusTexts;
    int commandsChanged = 0;
};

// A map view that counts how often the editor had it drawn, and takes no input.
class CountingView : public ViewController {
public:
    void SetGeometry(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void Redraw() override { ++redraws; }
    bool KeyDown(ViewKey, std::int32_t, std::int32_t) override { return false; }
    void LeftButtonDown(std::int32_t, std::int32_t) override {}
    void LeftButtonUp(std::int32_t, std::int32_t) override {}
    void RightButtonDown(std::int32_t, std::int32_t) override {}
    void MouseMove(std::int32_t, std::int32_t, bool) override {}
    void ContextMenuClosed() override {}
    void RunViewCommand(std::int32_t) override {}
    int redraws = 0;
};

// A step that changes nothing of the map: after it the history stands elsewhere than at the
// last load or save, so the map counts as modified.
class NoteStep : public EditStep {
public:
    std::string Name() const override { return "Note"; }
    void Undo(MapDocument&) override {}
    void Redo(MapDocument&) override {}
    std::size_t Bytes() const override { return sizeof(*this); }
};

class EditorTest : public ::testing::Test {
protected:
    EditorTest() : state(TheAppState()) {
        ResetAppState();
        UseGameDirectory(DemoDataDirectory());
        state.window = &window;
        state.view = &view;
    }
    ~EditorTest() override { ResetAppState(); }

    // The open map gets a change that is not on disk.
    void MarkModified() { state.history.Add(std::make_unique<NoteStep>()); }
    // An absolute path inside the test's own directory.
    std::string Scratch(const std::string& relative) const { return missions.Path(relative); }

    // Declared first: it restores the base directory last.
    TempDir missions;
    ScriptedUserInterface ui;
    RecordingWindow window;
    CountingView view;
    AppState& state;
};

} // namespace moxel::test
