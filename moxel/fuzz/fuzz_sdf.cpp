// Archive reading: the input is an archive file; it is listed, mounted, and every member it
// names is looked up and read, and its directories listed.

#include "FuzzSupport.h"

#include "datafiles/DataArchive.h"
#include "datafiles/DataFile.h"

#include <set>
#include <string>
#include <vector>

using namespace moxel;

namespace {

void ListRecursively(const std::string& path, int depth, int& budget) {
    if (depth >= 32 || --budget < 0)
        return;
    for (const FileListEntry& e : ListDataDirectory(path)) {
        std::string child = path + "/" + e.name;
        if (e.isDirectory) {
            ListRecursively(child, depth + 1, budget);
        } else {
            DataFile f;
            OpenDataFile(f, child);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Run run;
    const std::string archive = run.Write("A.SDF", data, size);
    fuzz::Check(ChangeToBaseDirectory());

    std::vector<ArchiveMemberInfo> members;
    std::string error;
    ListArchiveFile(archive, members, error);

    std::set<std::string> tops = {"A", "D", "ENTFILES"};
    for (const ArchiveMemberInfo& m : members)
        tops.insert(m.path.substr(0, m.path.find('/')));
    if (MountArchive("A.SDF")) {
        for (const ArchiveMemberInfo& m : members) {
            DataFile f;
            OpenDataFile(f, m.path);
            DataFileExists(m.path);
            MemberBytes bytes;
            ReadArchiveFileMember(archive, m.path, bytes, error);
        }
        int budget = 200;
        for (const std::string& top : tops)
            ListRecursively(top, 1, budget);
        UnmountAllArchives();
    }
    return 0;
}
