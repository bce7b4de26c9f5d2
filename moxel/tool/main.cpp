// moxel-tool: works on the game's data and on missions without the window toolkit.

#include "ToolCommand.h"

#include "datafiles/BaseDirectory.h"

#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace moxel::tool {

namespace {

std::vector<ToolCommand> AllCommands() {
    std::vector<ToolCommand> commands;
    for (const ToolCommand& c : ArchiveCommands())
        commands.push_back(c);
    for (const ToolCommand& c : DemoDataCommands())
        commands.push_back(c);
    for (const ToolCommand& c : DataSummaryCommands())
        commands.push_back(c);
    for (const ToolCommand& c : MissionCommands())
        commands.push_back(c);
    for (const ToolCommand& c : LintCommands())
        commands.push_back(c);
    return commands;
}

void PrintToolHelp(std::FILE* out) {
    std::fprintf(out, "usage: moxel-tool COMMAND [ARGS...]\n"
                      "       moxel-tool COMMAND --help\n"
                      "       moxel-tool --version\n\ncommands:\n");
    for (const ToolCommand& c : AllCommands())
        std::fprintf(out, "  %s %s\n", c.name, c.usage);
}

} // namespace

} // namespace moxel::tool

int main(int argc, char** argv) {
    using namespace moxel::tool;
    // A write past a file size limit then fails (EFBIG) and the command reports it as it
    // reports a full disk, instead of the signal ending the tool without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc < 2) {
        PrintToolHelp(stderr);
        return kExitUsage;
    }
    std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintToolHelp(stdout);
        return kExitOk;
    }
    if (name == "--version") {
        std::printf("moxel-tool %s\n", PROJECT_VERSION);
        return kExitOk;
    }
    // Data paths given to the commands are relative to where the tool is started.
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd))
        moxel::SetBaseDirectory(cwd);
    for (const ToolCommand& c : AllCommands()) {
        if (name != c.name)
            continue;
        std::vector<std::string> args(argv + 2, argv + argc);
        if (HandleHelp(c, args))
            return kExitOk;
        return c.run(args);
    }
    std::fprintf(stderr, "moxel-tool: unknown command '%s' (moxel-tool --help lists them)\n",
                 name.c_str());
    return kExitUsage;
}
