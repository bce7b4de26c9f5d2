// demo-data: writes the invented data set that lets the editor run without the game.

#include "DemoData.h"
#include "ToolCommand.h"

#include <charconv>

namespace moxel::tool {

namespace {

// Declared ahead because the two refer to each other: RunDemoData needs the command for its
// messages, and the command holds RunDemoData.
const ToolCommand& Self();

int RunDemoData(const std::vector<std::string>& args) {
    DemoDataOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--seed") {
            if (i + 1 >= args.size())
                return UsageError(Self(), "--seed needs a value");
            const std::string& v = args[++i];
            // from_chars stops at the first character it cannot use, so end is compared with the
            // end of the text: "12x" parses as 12 but is still refused. A number too large for the
            // seed shows up in ec.
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), options.seed);
            if (v.empty() || ec != std::errc() || end != v.data() + v.size())
                return UsageError(Self(), "seed must be a whole number, not '" + v + "'");
        } else if (a.size() > 1 && a[0] == '-') {
            // The value after --seed was consumed by ++i and is not tested here. A lone "-" is too
            // short to count as an option and is taken as the directory.
            return UsageError(Self(), "unknown option '" + a + "'");
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 1)
        return UsageError(Self(), "expected one DIR");
    std::string error;
    if (!WriteDemoData(positional[0], options, error))
        return Failure(Self().name, error);
    return kExitOk;
}

// Built on the first call and shared from then on.
const ToolCommand& Self() {
    static const ToolCommand command = {
        "demo-data", "[--seed N] DIR",
        "Writes an invented, complete set of game data into DIR: entity types of both forces\n"
        "and every branch, weapons, props, skies, voice, soundtrack and speaker files, three\n"
        "texture families with their tile pictures, and the default terrain and interface\n"
        "images. Part of it is packed into data0.sdf, music.sdf, graphics.sdf and\n"
        "moxeldata.sdf, the rest lies loose. Start the editor in DIR to try it. The same\n"
        "seed (default 1) always writes the same bytes.",
        RunDemoData};
    return command;
}

} // namespace

std::vector<ToolCommand> DemoDataCommands() {
    return {Self()};
}

} // namespace moxel::tool
