// lint: opens a mission as check does and runs the mission checker over it, for the designer
// at the command line and for a mod repository's CI.

#include "MissionSession.h"
#include "ToolCommand.h"

#include "checker/MissionChecker.h"
#include "datafiles/CLocale.h"
#include "datafiles/MessageSink.h"
#include "document/DocumentOperations.h"
#include "document/MapDocument.h"
#include "refdata/GameArchives.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace moxel::tool {

namespace {

// Declared ahead because the two depend on each other: RunLint reports its failures under this
// command's name, while the definition at the end of the namespace stores a pointer to RunLint.
const ToolCommand& Self();

// Filled by ParseOptions and read by RunLint. mapPath stays as the user typed it and appears that
// way in the reports; only the opening of the mission uses its absolute form.
struct LintOptions {
    std::string mapPath;
    bool json = false;
    bool warningsFail = false;
    std::set<std::string> ignored;
};

// Parses the arguments; a message for a usage error, empty otherwise.
std::string ParseOptions(const std::vector<std::string>& args, LintOptions& options) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Both options take the next argument as their value whatever it looks like, so "--format
        // --werror" fails on the value "--werror" instead of being read as two options.
        if (a == "--format" || a == "--ignore") {
            if (i + 1 >= args.size())
                return a + " needs a value";
            const std::string& value = args[++i];
            if (a == "--format") {
                if (value != "text" && value != "json")
                    return "format must be text or json, not '" + value + "'";
                // A repeated --format overrides the earlier one, while repeated --ignore lists add
                // up in the set.
                options.json = value == "json";
                continue;
            }
            // Walks the comma-separated names. For "a,b" start goes 0, 2, 4 and the loop ends past
            // the size of 3. The <= lets an empty piece, as after a trailing comma, reach
            // IsCheckName too instead of being dropped silently. With no comma left, find gives
            // npos and min turns it into the end of the value.
            for (std::size_t start = 0; start <= value.size();) {
                const std::size_t comma = std::min(value.find(',', start), value.size());
                const std::string check = value.substr(start, comma - start);
                if (!IsCheckName(check))
                    return "no check is named '" + check + "' (--help lists them)";
                options.ignored.insert(check);
                start = comma + 1;
            }
        } else if (a == "--werror") {
            // Affects only the exit status; the report is the same with and without it.
            options.warningsFail = true;
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" is too short to be an option and counts as a positional argument.
            return "unknown option '" + a + "'";
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 1)
        return "expected one MISSION.map";
    options.mapPath = positional[0];
    return std::string();
}

// A JSON string; bytes that are not UTF-8 are taken as Latin-1, as the game's texts may be.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a plain char may be signed; bytes from 0x80 up would then compare as
        // negative and land in the control character branch.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            out += FormatC("\\u%04x", unsigned(c));
        } else if (c < 0x80) {
            out += char(c);
        } else {
            // The lead byte tells how long the sequence claims to be. Zero marks a byte that
            // cannot start one: a continuation byte, or 0xC0 and 0xC1. Bytes from 0xF5 up get 3
            // here and are reset on the next line, which also rejects a sequence running past the
            // end, so the loop below stays inside the text.
            std::size_t length = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
            if (c >= 0xF5 || length == 0 || i + length > text.size())
                length = 0;
            // Each following byte must have the form 10xxxxxx. Setting length to 0 also ends the
            // loop.
            for (std::size_t k = 1; k < length; ++k)
                if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                    length = 0;
            if (length == 0) {
                out += FormatC("\\u%04x", unsigned(c));
            } else {
                out.append(text, i, length);
                // The for loop adds the last step itself, so a two-byte character advances i by 1
                // here.
                i += length - 1;
            }
        }
    }
    return out + "\"";
}

// Builds the object by hand, one finding a line. Script, action, object and position are left out
// when a finding has none, so a reader must treat those keys as optional. With no findings the
// array closes on the same line as "[]".
std::string JsonReport(const std::string& path, const std::vector<Finding>& findings) {
    std::string out = "{\"mission\": " + JsonString(path) + ", \"findings\": [";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        // The separator goes before each finding, which avoids a trailing comma that JSON does not
        // allow.
        out += i == 0 ? "\n" : ",\n";
        out += "  {\"severity\": " + JsonString(SeverityName(f.severity)) +
               ", \"check\": " + JsonString(f.check) + ", \"message\": " + JsonString(f.message);
        if (!f.script.empty())
            out += ", \"script\": " + JsonString(f.script);
        if (f.action > 0)
            out += ", \"action\": " + std::to_string(f.action);
        if (!f.object.empty())
            out += ", \"object\": " + JsonString(f.object);
        if (f.position)
            out +=
                FormatC(", \"x\": %.1f, \"z\": %.1f", double(f.position->x), double(f.position->z));
        out += "}";
    }
    return out + (findings.empty() ? "]}\n" : "\n]}\n");
}

// The closing line counts the findings passed in, so those dropped by --ignore are not in its
// totals.
std::string TextReport(const std::string& path, const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings)
        out += path + ": " + FindingText(f) + "\n";
    const FindingCounts n = CountFindings(findings);
    return out + FormatC("%d errors, %d warnings, %d notes\n", n.errors, n.warnings, n.notes);
}

// Failures before a report exists return kExitUsage, as does a report that cannot be written;
// kExitFailure is kept for a mission that was checked and found wanting. A CI job can therefore
// tell a bad mission from a run that did not work.
int RunLint(const std::vector<std::string>& args) {
    LintOptions options;
    if (const std::string problem = ParseOptions(args, options); !problem.empty())
        return UsageError(Self(), problem);

    CommandSession session;
    if (!MountGameArchives())
        return kExitUsage;
    const MapLocation location = MapLocationForOpen(Absolute(options.mapPath));
    // The reference data's messages are about the game's files and go to standard error; the
    // load's are about the mission and become findings.
    session.document = CreateMapDocument(nullptr);
    if (!session.document) {
        ShowMessage("Failed to create map!!");
        return kExitUsage;
    }
    std::vector<std::string> loadMessages;
    bool loaded = false;
    {
        // The recorder covers the mission load alone. Its texts are copied out before the block
        // ends, and the failure path below shows them only once it is gone.
        MessageRecorder recorder;
        loaded = session.document->LoadMission(location.directory, location.name);
        loadMessages = recorder.Texts();
    }
    if (!loaded) {
        for (const std::string& text : loadMessages)
            ShowMessage(text);
        ShowMessage("Failed to load map!!");
        return kExitUsage;
    }

    // The input refers to loadMessages and location by pointer; both are locals that outlive the
    // call.
    std::vector<Finding> findings =
        CheckMission(CheckInput{*session.document, &loadMessages, &location});
    // Done before the report and the counts, so an ignored check can neither be printed nor change
    // the exit status.
    std::erase_if(findings, [&](const Finding& f) { return options.ignored.count(f.check) > 0; });
    const std::string report = options.json ? JsonReport(options.mapPath, findings)
                                            : TextReport(options.mapPath, findings);
    // The flush is part of the test because stdout is buffered: a full disk may show up only
    // there, and the caller would otherwise take a cut-off report for a complete one.
    if (std::fwrite(report.data(), 1, report.size(), stdout) != report.size() ||
        std::fflush(stdout) != 0) {
        Failure(Self().name, "cannot write the findings");
        return kExitUsage;
    }
    // Two warnings and no error give kExitOk, or kExitFailure with --werror. Notes never change
    // the status.
    const FindingCounts counts = CountFindings(findings);
    return counts.errors > 0 || (options.warningsFail && counts.warnings > 0) ? kExitFailure
                                                                              : kExitOk;
}

const char* Help() {
    // Built once, on the first call, and static so that the returned pointer stays valid for the
    // rest of the run.
    static const std::string help = [] {
        std::string text =
            "Run in a game data directory: opens the mission as check does and prints what would\n"
            "break it in the game, one finding a line, \"PATH: SEVERITY: CHECK: MESSAGE\" with\n"
            "\" (at X, Z)\" in metres where there is a position, sorted by script, action and\n"
            "check, then \"N errors, N warnings, N notes\". The load's messages are findings of\n"
            "unresolved-reference. --format json prints one object {\"mission\", \"findings\"}\n"
            "instead; --ignore leaves out the findings of the checks named. Exit status 1 when\n"
            "there is an error (with --werror also a warning), 2 on a usage error or when the\n"
            "mission does not load (its messages then go to standard error).\n\nchecks:";
        // The longest name sets the column. If it has 20 characters, a name of 5 is followed by 17
        // spaces, which leaves two spaces after the longest.
        std::size_t width = 0;
        for (const CheckInfo& c : Checks())
            width = std::max(width, std::string(c.name).size());
        for (const CheckInfo& c : Checks())
            text += "\n  " + std::string(c.name) +
                    std::string(width + 2 - std::string(c.name).size(), ' ') + c.help;
        return text;
    }();
    return help.c_str();
}

const ToolCommand& Self() {
    static const ToolCommand command = {
        "lint", "MISSION.map [--format text|json] [--werror] [--ignore CHECK[,CHECK...]]", Help(),
        RunLint};
    return command;
}

} // namespace

std::vector<ToolCommand> LintCommands() {
    return {Self()};
}

} // namespace moxel::tool
