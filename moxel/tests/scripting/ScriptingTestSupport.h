#pragma once
// A small world for the scripting tests: a temporary base directory, a message recorder, a
// database with a few entity, weapon and prop types, a fresh script container, and helpers
// that read a record from text and give back what a writer wrote.

#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "refdata/Database.h"
#include "scripting/Action.h"
#include "scripting/ActionValues.h"
#include "scripting/ObjectWorld.h"
#include "scripting/RecordIO.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "scripting/ScriptingUserInterface.h"
#include "scripting/actions/ActionFactory.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace moxel::test {

// Answers the dialogs of the scripting layer as a test says and records what was asked.
class ScriptedUserInterface : public ScriptingUserInterface {
public:
    ScriptedUserInterface() { SetScriptingUserInterface(this); }
    ~ScriptedUserInterface() override { SetScriptingUserInterface(nullptr); }

    bool EditAction(ActionValues& values, int actionType) override {
        editedTypes.push_back(actionType);
        if (!onEdit)
            return false;
        return onEdit(values);
    }
    bool RunCloneDialog(CloneRequest& request) override {
        cloneRequests.push_back(request);
        if (!onClone)
            return false;
        return onClone(request);
    }
    bool RandomRotation() const override { return randomRotation; }

    std::function<bool(ActionValues&)> onEdit;
    std::function<bool(CloneRequest&)> onClone;
    bool randomRotation = false;
    std::vector<int> editedTypes;
    std::vector<CloneRequest> cloneRequests;
};

class ScriptingWorld : public ::testing::Test {
protected:
    ScriptingWorld() {
        ResetLoadedFileVersion();
        ResetDropZoneCounter();
        ResetCloneSettings();
        ClearObjectWorld();
        DestroyScriptContainer();
        DestroyDatabase();
        CreateDatabase();
        Database& db = *CurrentDatabase();
        // Radii in metres; sizes in whole slope cells.
        db.AddEntityType("AFFECTED", 3, 3, 7, 0, nullptr, 0, Size3{}, 0);
        db.AddEntityType("AFFECTOR", 4, 4, 8, 0, nullptr, 0, Size3{}, 0);
        db.AddEntityType("Tank", 0, 0, 1, 2, nullptr, 12.5f, Size3{}, 0);
        db.AddEntityType("BUNKER", 1, 0, 5, 3, nullptr, 25.0f, Size3{20, 10, 12.5f}, 2);
        db.AddWeapon("LASER", "BEAM", {"Tank"});
        db.AddWeapon("CANNON", "SHELL", {"Tank"});
        db.AddPropType("TREE", false, 0, 5.0f, Size3{6.25f, 12, 6.25f});
        db.AddPropType("ROCK", true, 0, 3.125f, Size3{6.25f, 4, 6.25f});
        db.AddPropType("WALL", true, 1, 10.0f, Size3{25, 3, 12.5f});
        EXPECT_TRUE(CreateScriptContainer());
    }
    ~ScriptingWorld() override {
        DestroyScriptContainer();
        DestroyDatabase();
        ClearObjectWorld();
        ResetLoadedFileVersion();
    }

    Database& Db() { return *CurrentDatabase(); }
    ScriptContainer& Container() { return *CurrentScriptContainer(); }
    Script& Start() { return *Container().FindScript(kStartScriptName); }
    const EntityType* Type(const char* name) { return Db().FindEntityType(name); }

    // A stream holding `text` (LF line ends; the readers take CR LF as well).
    static std::unique_ptr<std::FILE, int (*)(std::FILE*)> Stream(const std::string& text) {
        std::FILE* f = std::tmpfile();
        if (f) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::rewind(f);
        }
        return {f, &std::fclose};
    }

    // The action whose record (the lines after its type line) is `record`.
    std::unique_ptr<Action> Read(const std::string& typeName, const std::string& record) {
        auto stream = Stream(record);
        return CreateAction(typeName, stream.get(), Container().Texts());
    }
    // The parameter lines the action writes.
    static std::string Written(Action& action) {
        RecordWriter out;
        EXPECT_TRUE(action.SaveSelf(out));
        return out.Contents();
    }

    TempDir dir;
    MessageRecorder messages;
};

} // namespace moxel::test
