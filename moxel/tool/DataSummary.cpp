// data-summary: loads the game's reference data as the editor does when it makes a new map,
// and prints what it found.

#include "ToolCommand.h"

#include "datafiles/MessageSink.h"
#include "refdata/Database.h"
#include "refdata/DatabaseSummary.h"
#include "refdata/GameArchives.h"
#include "refdata/ObjectTree.h"
#include "refdata/TextureFamily.h"

#include <cstdio>

namespace moxel::tool {

namespace {

const ToolCommand& Command();

// The family's types and relations under its name in the summary; only the names are known
// before a family file is read.
TextureFamilyDetails FamilyDetails() {
    return [](const std::string& familyName) {
        TextureFamilySet set;
        if (!LoadTextureFamily(set, familyName))
            return std::string("(does not load)\n");
        std::string out;
        for (const auto& type : set.types) {
            out += "type " + std::to_string(type->index) + " " + type->name + ": ";
            if (type->relations.empty())
                out += "no relations";
            for (std::size_t r = 0; r < type->relations.size(); ++r)
                out += (r ? ", " : "relations ") + type->relations[r]->name;
            out += "\n";
        }
        return out;
    };
}

int RunDataSummary(const std::vector<std::string>& args) {
    if (!args.empty())
        return UsageError(Command(), "expected no arguments");
    // Messages go to standard error, one a line, as they are shown.
    StderrMessageSink sink;
    SetMessageSink(&sink);
    // The base directory is the current directory (set by main).
    if (!MountGameArchives()) {
        SetMessageSink(nullptr);
        return kExitFailure;
    }
    // As a new map document does it: a fresh panel tree, then a fresh database loaded into it.
    ObjectTree tree;
    std::string skyModel;
    DestroyDatabase();
    if (!CreateDatabase()) {
        SetMessageSink(nullptr);
        return Failure(Command().name, "cannot allocate the database");
    }
    Database& db = *CurrentDatabase();
    db.SetObjectTree(&tree);
    db.SetSkyModelTarget(&skyModel);
    bool loaded = db.Load();
    DatabaseSummaryOptions options;
    options.tree = &tree;
    options.skyModel = &skyModel;
    options.familyDetails = FamilyDetails();
    std::string summary = DescribeDatabase(db, options);
    DestroyDatabase();
    SetMessageSink(nullptr);
    if (std::fwrite(summary.data(), 1, summary.size(), stdout) != summary.size() ||
        std::fflush(stdout) != 0)
        return Failure(Command().name, "cannot write the summary");
    return loaded ? kExitOk : kExitFailure;
}

const ToolCommand& Command() {
    static const ToolCommand command = {
        "data-summary", "",
        "Run in a game data directory: mounts data0.sdf, music.sdf, graphics.sdf and\n"
        "moxeldata.sdf where they exist, loads the reference data as the editor does for a new\n"
        "map and prints the entity types, weapons, prop types, skies, media lists, texture\n"
        "families and the object tree. Messages of the load go to standard error, one a line.\n"
        "Exit status 1 when an archive cannot be mounted or the load failed.",
        RunDataSummary};
    return command;
}

} // namespace

std::vector<ToolCommand> DataSummaryCommands() {
    return {Command()};
}

} // namespace moxel::tool
