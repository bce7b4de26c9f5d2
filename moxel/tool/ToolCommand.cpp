/*
 * Prints a command's error, usage and help texts; the two error printers return the exit status,
 * so a command can end by returning their result.
 */
#include "ToolCommand.h"

#include <cstdio>

namespace moxel::tool {

int UsageError(const ToolCommand& command, const std::string& message) {
    std::fprintf(stderr, "moxel-tool %s: %s\nusage: moxel-tool %s %s\n", command.name,
                 message.c_str(), command.name, command.usage);
    return kExitUsage;
}

int Failure(const char* commandName, const std::string& message) {
    std::fprintf(stderr, "moxel-tool %s: %s\n", commandName, message.c_str());
    return kExitFailure;
}

bool HandleHelp(const ToolCommand& command, const std::vector<std::string>& args) {
    // The flag counts at any position, even after other arguments, and the first one found ends
    // the scan.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::printf("usage: moxel-tool %s %s\n\n%s\n", command.name, command.usage,
                        command.help);
            return true;
        }
    }
    return false;
}

} // namespace moxel::tool
