// new, check, resave, export-texture: the editor's document commands without its windows, run
// in a game data directory (the base directory). Messages go to standard error one a line, as
// the editor would show them; the summary of check goes to standard output.

#include "MissionSession.h"
#include "ToolCommand.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "document/DocumentOperations.h"
#include "document/MapDocument.h"
#include "document/PropContainer.h"
#include "refdata/GameArchives.h"
#include "scripting/Action.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "terrain/TextureMap.h"
#include "vocabulary/Types.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace moxel::tool {

namespace {

// OUT_DIR/NAME: the mission's directory (created when missing) and name.
bool MissionTarget(const char* command, const std::string& argument, MapLocation& location) {
    const std::string path = Absolute(argument);
    const std::size_t slash = path.find_last_of('/');
    location.directory = path.substr(0, slash);
    location.name = path.substr(slash + 1);
    if (location.name.empty() || location.name == "." || location.name == "..") {
        Failure(command, "'" + argument + "' names no mission (expected OUT_DIR/NAME)");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(location.directory, error);
    if (error) {
        Failure(command, "cannot create " + location.directory + ": " + error.message());
        return false;
    }
    return true;
}

std::string Summary(const MapDocument& document) {
    std::string out = "version: " + LoadedFileVersion + "\n";
    const TextureFamilySet* family =
        document.textureMap ? document.textureMap->FamilySet() : nullptr;
    out += "family: " + (family ? family->name : std::string("(none)")) + "\n";
    std::size_t objects = 0;
    std::string scripts;
    std::size_t scriptCount = 0;
    if (const ScriptContainer* container = CurrentScriptContainer()) {
        for (const auto& script : container->Scripts()) {
            ++scriptCount;
            scripts += "  " + script->GetName() + ": " + std::to_string(script->ActionCount()) +
                       (script->ActionCount() == 1 ? " action\n" : " actions\n");
            for (const auto& action : script->Actions())
                if (action->PickableObject())
                    ++objects;
        }
    }
    out += "scripts: " + std::to_string(scriptCount) + "\n" + scripts;
    out += "props: " + std::to_string(document.props ? document.props->Count() : 0) + "\n";
    out += "objects: " + std::to_string(objects) + "\n";
    out += "game type: " + Types::NameForGameType(document.mission.gameType) + "\n";
    return out;
}

const ToolCommand& NewCommand();
const ToolCommand& CheckCommand();
const ToolCommand& ResaveCommand();
const ToolCommand& ExportCommand();

int RunNew(const std::vector<std::string>& args) {
    if (args.size() != 1)
        return UsageError(NewCommand(), "expected OUT_DIR/NAME");
    MapLocation target;
    if (!MissionTarget(NewCommand().name, args[0], target))
        return kExitFailure;
    CommandSession session;
    if (!MountGameArchives())
        return kExitFailure;
    session.document = NewMapDocument(nullptr);
    if (!session.document || !SaveMapDocument(*session.document, target))
        return kExitFailure;
    return kExitOk;
}

int RunCheck(const std::vector<std::string>& args) {
    if (args.size() != 1)
        return UsageError(CheckCommand(), "expected MISSION.map");
    std::string summary;
    {
        CommandSession session;
        if (!session.Open(args[0]))
            return kExitFailure;
        summary = Summary(*session.document);
    }
    if (std::fwrite(summary.data(), 1, summary.size(), stdout) != summary.size() ||
        std::fflush(stdout) != 0)
        return Failure(CheckCommand().name, "cannot write the summary");
    return kExitOk;
}

int RunResave(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    bool generateLight = false;
    for (const std::string& a : args) {
        if (a == "--generate-light")
            generateLight = true;
        else if (a.size() > 1 && a[0] == '-')
            return UsageError(ResaveCommand(), "unknown option '" + a + "'");
        else
            positional.push_back(a);
    }
    if (positional.size() != 2)
        return UsageError(ResaveCommand(), "expected MISSION.map and OUT_DIR/NAME");
    CommandSession session;
    if (!session.Open(positional[0]))
        return kExitFailure;
    MapLocation target;
    if (!MissionTarget(ResaveCommand().name, positional[1], target))
        return kExitFailure;
    if (generateLight && !session.document->GenerateLightMap())
        return kExitFailure;
    return SaveMapDocument(*session.document, target) ? kExitOk : kExitFailure;
}

int RunExport(const std::vector<std::string>& args) {
    if (args.size() != 2)
        return UsageError(ExportCommand(), "expected MISSION.map and OUT.tga");
    CommandSession session;
    if (!session.Open(args[0]))
        return kExitFailure;
    return ExportTextureMap(*session.document, Absolute(args[1])) ? kExitOk : kExitFailure;
}

const ToolCommand& NewCommand() {
    static const ToolCommand command = {
        "new", "OUT_DIR/NAME",
        "Run in a game data directory: makes a map from the default terrain, as the editor's\n"
        "New does, and saves it as mission NAME in OUT_DIR (created when missing). Messages go\n"
        "to standard error, one a line. Exit status 1 when the map cannot be made or saved.",
        RunNew};
    return command;
}

const ToolCommand& CheckCommand() {
    static const ToolCommand command = {
        "check", "MISSION.map",
        "Run in a game data directory: opens the mission as the editor's Open does and prints\n"
        "its version, texture family, scripts with their action counts, props, objects and\n"
        "game type. The load's messages go to standard error first. Exit status 1 when the\n"
        "mission does not load.",
        RunCheck};
    return command;
}

const ToolCommand& ResaveCommand() {
    static const ToolCommand command = {
        "resave", "MISSION.map OUT_DIR/NAME [--generate-light]",
        "Run in a game data directory: opens the mission, with --generate-light computes its\n"
        "light map from the terrain and the sun of its environment, and saves it as mission\n"
        "NAME in OUT_DIR (created when missing) in the current layout: the way to upgrade old\n"
        "missions in a batch. Exit status 1 when the mission does not load or save.",
        RunResave};
    return command;
}

const ToolCommand& ExportCommand() {
    static const ToolCommand command = {
        "export-texture", "MISSION.map OUT.tga",
        "Run in a game data directory: opens the mission and writes its whole texture map as\n"
        "a 512 x 512 24-bit Targa picture, as the editor's Export Texturemap does. Exit status\n"
        "1 when the mission does not load or the picture cannot be written.",
        RunExport};
    return command;
}

} // namespace

std::vector<ToolCommand> MissionCommands() {
    return {NewCommand(), CheckCommand(), ResaveCommand(), ExportCommand()};
}

} // namespace moxel::tool
