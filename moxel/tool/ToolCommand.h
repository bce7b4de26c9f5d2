#pragma once
// The command table of moxel-tool. Each group of commands adds its entries in its own file.

#include <string>
#include <vector>

namespace moxel::tool {

// Exit statuses shared by every command.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct ToolCommand {
    const char* name;
    const char* usage; // arguments after the command name
    const char* help;  // one paragraph; lines separated by '\n'
    int (*run)(const std::vector<std::string>& args);
};

// Command groups.
std::vector<ToolCommand> ArchiveCommands();
std::vector<ToolCommand> DemoDataCommands();
std::vector<ToolCommand> DataSummaryCommands();
std::vector<ToolCommand> MissionCommands();
std::vector<ToolCommand> LintCommands();

// Prints "moxel-tool NAME: message" and the usage line on stderr; returns kExitUsage.
int UsageError(const ToolCommand& command, const std::string& message);
// Prints one line "moxel-tool NAME: message" on stderr; returns kExitFailure.
int Failure(const char* commandName, const std::string& message);
// True when args hold "--help" or "-h"; the command's help is then printed on stdout.
bool HandleHelp(const ToolCommand& command, const std::vector<std::string>& args);

} // namespace moxel::tool
