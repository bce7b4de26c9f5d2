// sdf-pack, sdf-list, sdf-cat: building and inspecting SDF archives.

#include "ToolCommand.h"

#include "datafiles/CLocale.h"
#include "datafiles/DataArchive.h"

#include <cstdio>

namespace moxel::tool {

namespace {

// Declared ahead because the run functions look up their own entry for usage and failure texts,
// while the table that holds the entries needs the run functions.
const ToolCommand& Command(const char* name);

// Member names come from the archive as bytes: a control character among them would reach
// the terminal and act there. Shown as \xHH instead, with a backslash as \\ so that the
// listing stays unambiguous.
std::string Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters. As unsigned they go out unchanged, while ESC (0x1B) becomes \x1B.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            out += FormatC("\\x%02X", byte);
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

int RunPack(const std::vector<std::string>& args) {
    const ToolCommand& self = Command("sdf-pack");
    SdfPackOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--version") {
            if (i + 1 >= args.size())
                return UsageError(self, "--version needs a value");
            // Takes the next argument as the value even if it starts with '-'; the check below
            // then refuses it.
            const std::string& v = args[++i];
            if (v != "5" && v != "6" && v != "7")
                return UsageError(self, "version must be 5, 6 or 7, not '" + v + "'");
            // The text is one of three single digits by now, so the subtraction gives 5, 6 or 7.
            options.version = v[0] - '0';
        } else if (a == "--scramble") {
            options.scramble = true;
        } else if (a == "--compress") {
            options.compress = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError(self, "unknown option '" + a + "'");
        } else {
            // Options may stand before, between or after the paths. A lone "-" is too short to be
            // an option and also lands here.
            positional.push_back(a);
        }
    }
    if (positional.size() != 2)
        return UsageError(self, "expected SRC_DIR and OUT.sdf");
    std::string error;
    if (!PackDirectory(positional[0], positional[1], options, error))
        return Failure(self.name, error);
    return kExitOk;
}

int RunList(const std::vector<std::string>& args) {
    const ToolCommand& self = Command("sdf-list");
    // An argument that looks like an option is refused, so that it is not taken for a file name.
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-'))
        return UsageError(self, "expected one ARCHIVE");
    std::vector<ArchiveMemberInfo> members;
    std::string error;
    // The whole list is read before the first line is printed, so a failure leaves no partial
    // listing. The error may quote names from the archive and therefore goes through Printable as
    // well.
    if (!ListArchiveFile(args[0], members, error))
        return Failure(self.name, Printable(error));
    for (const ArchiveMemberInfo& m : members)
        std::printf("%s %u\n", Printable(m.path).c_str(), static_cast<unsigned>(m.size));
    // Output is buffered, so a full disk may show up only at the flush. Without this check the
    // command could report success for a lost listing.
    if (std::fflush(stdout) != 0)
        return Failure(self.name, "cannot write the listing");
    return kExitOk;
}

int RunCat(const std::vector<std::string>& args) {
    const ToolCommand& self = Command("sdf-cat");
    if (args.size() != 2 || (args[0].size() > 1 && args[0][0] == '-'))
        return UsageError(self, "expected ARCHIVE and PATH");
    MemberBytes bytes;
    std::string error;
    if (!ReadArchiveFileMember(args[0], args[1], bytes, error))
        return Failure(self.name, Printable(error));
    // An empty member skips fwrite and still succeeds.
    if ((bytes.size > 0 && std::fwrite(bytes.data.get(), 1, bytes.size, stdout) != bytes.size) ||
        std::fflush(stdout) != 0)
        return Failure(self.name, "cannot write the member to standard output");
    return kExitOk;
}

// Built on first use and kept for the whole run, so references from Command stay valid.
const std::vector<ToolCommand>& Table() {
    static const std::vector<ToolCommand> table = {
        {"sdf-pack", "[--version 5|6|7] [--scramble] [--compress] SRC_DIR OUT.sdf",
         "Packs every file under SRC_DIR into the archive OUT.sdf. Names are stored in upper\n"
         "case and subdirectories become directory entries, sorted by name. The archive is\n"
         "of version 7 with plain members unless told otherwise; --scramble scrambles and\n"
         "--compress compresses every member.",
         RunPack},
        {"sdf-list", "ARCHIVE",
         "Prints one line per member file of ARCHIVE, \"PATH SIZE\", with the upper-case path\n"
         "and the decoded size, depth first in directory order. Every member is decoded, so a\n"
         "damaged member makes the command fail. Control characters in a path are shown as\n"
         "\\xHH and a backslash as \\\\.",
         RunList},
        {"sdf-cat", "ARCHIVE PATH",
         "Writes the decoded bytes of member PATH of ARCHIVE to standard output. PATH may use\n"
         "'/' or '\\' and any letter case.",
         RunCat},
    };
    return table;
}

// Compares the text and not the pointers. An unknown name would get the first entry; the callers
// here pass names from the table.
const ToolCommand& Command(const char* name) {
    for (const ToolCommand& c : Table())
        if (std::string(c.name) == name)
            return c;
    return Table().front();
}

} // namespace

std::vector<ToolCommand> ArchiveCommands() {
    return Table();
}

} // namespace moxel::tool
